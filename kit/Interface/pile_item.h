// The open pile's plain values: one waiting copy as a card (`PileItem`), a
// run of copies from one place folded into one row (`PileDeck`), and a row
// of the pile (`PileRow`).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "kit/Interface/item_kind.h"
#include "kit/Interface/records_board.h"

namespace tavilune::kit {

struct PileItem {
  std::string id;
  int64_t number = 0;
  ItemKind kind = ItemKind::text;
  std::string title;
  std::optional<std::string> app{};
  std::optional<std::string> site{};
  bool isDone = false;
  bool canSplit = false;
  // Set when the item stands for a record of a table.
  std::optional<PileRecord> record{};

  // Where the copy came from, for grouping: none for a record; else the
  // site, else the application.
  std::optional<std::string> place() const;
  // "copied in …, on …", or the record's own line.
  std::optional<std::string> sourceLine() const;
  // What an opened card shows: a record's summary when it has one, else the title.
  const std::string& openedText() const;
  // The Flow entry the item stands for: its record's copy, else itself (a
  // field of a record has an id of its own).
  const std::string& flowID() const;
  // Copies and record rows may be carried; a field of a record may not.
  bool canBeCarried() const;
  // A file's extension in capitals, when it has 1 to `longest` characters.
  std::optional<std::string> fileExtension(int64_t longest) const;
  // The host of a page address, without a leading lower-case "www.".
  static std::optional<std::string> siteOfPage(const std::optional<std::string>& page);
  // A waiting copy as the pile shows it, from the engine's entry: its kind
  // and title from the kind string and preview, its site from the page;
  // text, rich text and links may be split.
  static PileItem waitingCopy(std::string id, int64_t number, std::string_view coreKind,
                              std::string_view preview, std::optional<std::string> app,
                              const std::optional<std::string>& page,
                              const platform::DataDetector* detector);
  // The same with its kind and title decided already.
  static PileItem waitingCopy(std::string id, int64_t number, std::string_view coreKind,
                              ItemKind kind, std::string title, std::optional<std::string> app,
                              const std::optional<std::string>& page);

  friend bool operator==(const PileItem&, const PileItem&) = default;
};

struct PileDeck {
  std::vector<PileItem> items{};
  std::string place;

  // "deck:" and the first item's id.
  std::string id() const;
  int64_t count() const { return static_cast<int64_t>(items.size()); }
  int64_t first() const { return items.empty() ? 0 : items.front().number; }
  int64_t last() const { return items.empty() ? 0 : items.back().number; }
  // First and last number joined by an en dash.
  std::string range() const;
  ItemKind kind() const { return items.empty() ? ItemKind::text : items.front().kind; }

  friend bool operator==(const PileDeck&, const PileDeck&) = default;
};

struct PileRow {
  using Content = std::variant<PileItem, PileDeck>;

  Content content;
  // For a copy shown on its own because its deck was opened: that deck.
  std::optional<PileDeck> openedFrom{};

  PileRow(PileItem copy) : content(std::in_place_type<PileItem>, std::move(copy)) {}
  PileRow(PileDeck deck) : content(std::in_place_type<PileDeck>, std::move(deck)) {}
  // A copy of the opened deck `opened`, on a row of its own.
  PileRow(PileItem copy, PileDeck opened)
      : content(std::in_place_type<PileItem>, std::move(copy)), openedFrom(std::move(opened)) {}

  const PileItem* item() const { return std::get_if<PileItem>(&content); }
  const PileDeck* deck() const { return std::get_if<PileDeck>(&content); }
  // The copy alone, or the deck's copies.
  std::span<const PileItem> items() const;
  int64_t count() const;
  int64_t first() const;
  int64_t last() const;
  // The copy's id, or the deck's: a deck and its first copy differ.
  std::string id() const;

  friend bool operator==(const PileRow&, const PileRow&) = default;
};

}  // namespace tavilune::kit
