/*
 * Walks a window's accessibility tree depth first and turns what it shows into numbered pieces of
 * text. The walker checks its limits before each element, then either leaves it, reads it as text
 * or a field, or enters it as a container. What a container means for the elements beneath it
 * travels down in a copied Place, while the counters and the pieces found are shared by the whole
 * walk. Whether a piece belongs to the page is settled only afterwards, when it is known if a web
 * area turned up.
 */
#include "app/Services/CaptureReader/capture_walk.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <string>
#include <string_view>

#include "app/Services/CaptureReader/text_area_paragraphs.h"
#include "app/Services/destination_field_probe.h"
#include "app/Services/visited_elements.h"

namespace tavilune::app {

namespace {

using platform::AXElement;
using Probe = DestinationFieldProbe;
using Cell = kit::CapturePiece::Cell;

// Counted, never read or entered: menus and scroll bars hold no page text,
// and a table's columns repeat its cells.
constexpr std::array<std::string_view, 5> skippedRoles = {"AXMenuBar", "AXMenu", "AXColumn", "AXScrollBar",
                                                          "AXMenuBarItem"};
constexpr std::array<std::string_view, 3> tableRoles = {"AXTable", "AXOutline", "AXGrid"};

template <std::size_t N>
bool isOneOf(const std::array<std::string_view, N>& roles, std::string_view role) {
  return std::find(roles.begin(), roles.end(), role) != roles.end();
}

// What the walk knows of an element's ancestors; each child gets a copy.
struct Place {
  // Once set, this and the bar mark hold for everything beneath, since no container clears them.
  bool inWeb = false;
  bool inBar = false;
  // The number of the nearest container in a web area that is not a link. Pieces with the same
  // number belong to one paragraph.
  std::optional<int> block;
  std::optional<int> table;
  std::optional<int> row;
  std::optional<Cell> cell;
};

// A field's or a static text's value, asked without its subrole.
std::optional<std::string> plainValue(platform::Accessibility& ax, const AXElement& e) {
  return Probe::plainText(ax.copyAttribute(e, "AXValue"));
}

// Good for one walk: the clock starts at construction, and the result is moved out at the end. It
// keeps references to what it is given, the stop function included, so it must not outlive the
// call that made it.
class Walker {
 public:
  Walker(platform::Accessibility& ax, const platform::Clock& clock, ui::Rect window,
         CaptureWalk::Limits limits, const std::function<bool()>& stop)
      : ax_(ax), clock_(clock), window_(window), limits_(limits), stop_(stop), start_(clock.uptime()) {}

  CaptureWalk walk(const AXElement& root) {
    visit(root, 0, Place{});
    out_.elements = count_;
    out_.milliseconds = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(clock_.uptime() - start_).count());
    return std::move(out_);
  }

 private:
  bool outOfTime() const {
    return std::chrono::duration<double>(clock_.uptime() - start_).count() >= limits_.seconds;
  }

  // Readable, more than a point each way, and at least partly in the window.
  std::optional<ui::Rect> passes(const std::optional<ui::Rect>& frame) const {
    // Written as a negated comparison so that a width or height that is not a number fails too.
    // Exactly 1 point is refused.
    if (!frame || !(frame->width > 1) || !(frame->height > 1)) return std::nullopt;
    if (frame->intersection(window_).isEmpty()) return std::nullopt;
    // The whole frame is handed on, not the part inside the window.
    return frame;
  }

  // Ids follow the pieces kept, so an element that was refused leaves no gap: the first piece is
  // t1, whatever was walked before it. A piece in a table cell carries its cell and no block.
  void collect(const Place& place, ui::Rect frame, std::string text, kit::CapturePiece::Nature nature) {
    CaptureWalk::Found found{
        .piece = {.id = "t" + std::to_string(out_.found.size() + 1),
                  .frame = frame,
                  .text = std::move(text),
                  .nature = nature,
                  .cell = place.cell,
                  .block = place.cell ? std::nullopt : place.block},
        .inWeb = place.inWeb,
        .inBar = place.inBar};
    out_.found.push_back(std::move(found));
  }

  void visit(const AXElement& e, std::size_t depth, const Place& place) {
    // The window itself is at depth 0, so a depth limit of 90 reads depths 0 to 89.
    if (count_ >= limits_.elements || depth >= limits_.depth) return;
    if (outOfTime() || (stop_ && stop_())) return;
    // An element listed again (a cycle, a shared child) gives its pieces once.
    if (!visited_.firstVisit(e)) return;
    // Counted before the role is known, so skipped and unreadable elements use up the element
    // limit too. The number also serves as a block's identity in enterContainer.
    ++count_;
    Probe::RoleAndChildren read = Probe::roleAndChildren(ax_, e);
    if (!read.role) return;
    const std::string& role = *read.role;
    if (isOneOf(skippedRoles, role)) return;
    if (role == "AXStaticText") {
      std::optional<std::string> text = plainValue(ax_, e);
      // The title is asked for only when the value gives no text.
      if (!text) text = platform::axValueAs<std::string>(ax_.copyAttribute(e, "AXTitle"));
      if (!text) return;
      if (const auto frame = passes(Probe::frame(ax_, e))) {
        collect(place, *frame, std::move(*text), kit::CapturePiece::Nature::text);
      }
      return;
    }
    if (!Probe::isTextRole(role)) {
      enterContainer(role, depth, place, read.children);
      return;
    }
    readField(e, role, place);
  }

  void enterContainer(const std::string& role, std::size_t depth, const Place& place,
                      const std::vector<AXElement>& children) {
    // Changed on a copy, so what this container adds reaches its children but not its siblings.
    Place inner = place;
    if (role == "AXWebArea") {
      out_.sawWebArea = true;
      inner.inWeb = true;
    }
    if (role == "AXToolbar") inner.inBar = true;
    if (isOneOf(tableRoles, role)) {
      // Tables are numbered from 1 in walk order. A table inside a cell forgets the outer row and
      // cell, so its texts are not placed in the outer table.
      inner.table = ++tables_;
      inner.row.reset();
      inner.cell.reset();
    } else if (role == "AXRow" && place.table) {
      inner.row = ++rows_[*place.table];
      inner.cell.reset();
    } else if (role == "AXCell" && place.table && place.row) {
      // Columns are counted by the cells met in this row of this table. The second cell in the
      // second row of the first table raises the counter under "1.2" to 2 and becomes cell 1.2.2.
      const int column = ++cells_[std::to_string(*place.table) + "." + std::to_string(*place.row)];
      inner.cell = Cell{*place.table, *place.row, column};
    }
    // A link's text belongs to the paragraph around it.
    if (inner.inWeb && role != "AXLink") inner.block = count_;
    for (const AXElement& child : children) visit(child, depth + 1, inner);
  }

  void readField(const AXElement& e, const std::string& role, const Place& place) {
    // A field that will not say whether it takes a password is taken for one.
    const Probe::Subrole subrole = Probe::subrole(ax_, e);
    // Returns before any value is asked for; only the frame is read, and the piece carries an
    // empty text.
    if (subrole.isSecure() || subrole.failed()) {
      if (const auto frame = passes(Probe::frame(ax_, e))) {
        collect(place, *frame, {}, kit::CapturePiece::Nature::secure);
      }
      return;
    }
    if (role == "AXTextArea") {
      // Without paragraphs the area falls through to its whole value below. With them it is done,
      // even if none passes the frame test.
      if (auto paragraphs = TextAreaParagraphs::of(ax_, e)) {
        for (TextAreaParagraphs::Paragraph& paragraph : *paragraphs) {
          if (const auto frame = passes(paragraph.frame)) {
            collect(place, *frame, std::move(paragraph.text), kit::CapturePiece::Nature::text);
          }
        }
        return;
      }
    }
    std::optional<std::string> text = plainValue(ax_, e);
    if (!text) return;
    if (const auto frame = passes(Probe::frame(ax_, e))) {
      collect(place, *frame, std::move(*text), kit::CapturePiece::Nature::text);
    }
  }

  platform::Accessibility& ax_;
  const platform::Clock& clock_;
  const ui::Rect window_;
  const CaptureWalk::Limits limits_;
  const std::function<bool()>& stop_;
  const platform::Nanoseconds start_;
  CaptureWalk out_;
  VisitedElements visited_;
  int count_ = 0;
  int tables_ = 0;
  std::map<int, int> rows_;
  std::map<std::string, int> cells_;
};

}  // namespace

std::optional<CaptureWalk> CaptureWalk::of(platform::Accessibility& accessibility,
                                           const platform::Clock& clock, const AXElement& window,
                                           Limits limits, const std::function<bool()>& stop) {
  const std::optional<ui::Rect> frame = Probe::frame(accessibility, window);
  if (!frame) return std::nullopt;
  Walker walker(accessibility, clock, *frame, limits, stop);
  return walker.walk(window);
}

std::vector<kit::CapturePiece> CaptureWalk::pieces() const {
  std::vector<kit::CapturePiece> out;
  out.reserve(found.size());
  for (const Found& each : found) {
    kit::CapturePiece::Fields fields = each.piece;
    // With a web area, only what lies inside it is the page; without one, everything outside
    // toolbars is. This has to wait for the end of the walk, as a sidebar may be walked before the
    // web area.
    fields.isInPage = sawWebArea ? each.inWeb : !each.inBar;
    out.emplace_back(std::move(fields));
  }
  return out;
}

}  // namespace tavilune::app
