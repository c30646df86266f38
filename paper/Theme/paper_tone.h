// The tones a screen's text is set in.
#pragma once

#include "paper/Theme/paper.h"
#include "paper/Theme/system_colors.h"

namespace tavilune::paper {

// Holds which tone is meant rather than its colour, so it can be stored and compared before the
// theme is known; only a custom tone carries a colour.
struct PaperTone {
  enum class Kind { Custom, Label, Secondary, Tertiary, Link, OnAccent };
  Kind kind = Kind::Label;
  RGBA custom;  // Custom only

  // The named tones leave custom at its default, so two of one kind compare equal.
  static PaperTone label() { return {Kind::Label, {}}; }
  static PaperTone secondary() { return {Kind::Secondary, {}}; }
  static PaperTone tertiary() { return {Kind::Tertiary, {}}; }
  static PaperTone link() { return {Kind::Link, {}}; }
  static PaperTone onAccent() { return {Kind::OnAccent, {}}; }
  static PaperTone of(RGBA color) { return {Kind::Custom, color}; }

  RGBA color(const Paper& paper, const SystemColors& system) const;
  friend bool operator==(const PaperTone&, const PaperTone&) = default;
};

}  // namespace tavilune::paper
