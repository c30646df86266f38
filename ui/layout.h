// Propose, then place: a parent proposes a size, the child answers, the
// parent places it. The result is the laid-out tree, every node with its
// frame in the root's coordinates and its identity.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/node.h"
#include "ui/text.h"

namespace tavilune::ui {

// Each dimension given, unspecified ("ideal"), or infinite.
struct Proposal {
  std::optional<double> width;
  std::optional<double> height;
  friend bool operator==(const Proposal&, const Proposal&) = default;
};

// The animation in force where a node stands.
struct AnimationScope {
  std::string owner;  // identity of the nearest animation modifier
  std::string value;  // the value it watches
  Curve curve;
};

struct LaidOut {
  std::shared_ptr<const NodeData> node;  // never a view or an environment edit
  Environment env;
  std::string identity;
  Rect frame;
  std::vector<LaidOut> children;
  double natural = 0;  // text: its one-line width
  double textScale = 1;  // text: the fraction of its size it is drawn at
  std::shared_ptr<void> hosted;  // a hosted view's instance, when a host keeps one
  std::shared_ptr<const AnimationScope> animation;  // shared by the nodes under one modifier
  std::optional<std::optional<Curve>> transaction;  // a transaction modifier's curve (or clearing)
  bool transitionOpacity = true;  // how the node enters and leaves
  double presentedOpacity = 1;  // set while it fades in or out
};

// Views' bodies kept by identity, so an unchanged view with an unchanged
// environment is not rebuilt.
class BodyCache {
 public:
  Node body(const std::string& identity, const AnyView& view,
            const std::shared_ptr<const AnyView>& shared, const Environment& env);
  int rebuilds() const { return rebuilds_; }

 private:
  struct Entry {
    std::shared_ptr<const AnyView> view;
    Environment env;
    Node body;
  };
  std::map<std::string, Entry> entries_;
  int rebuilds_ = 0;
};

// Lays `root` out in a frame of `size` at the origin.
LaidOut layout(const Node& root, const Environment& env, Size size, const TextMeasurer& measurer,
               BodyCache* cache = nullptr);

// The size `root` answers to a proposal.
Size sizeThatFits(const Node& root, const Environment& env, Proposal proposal,
                  const TextMeasurer& measurer);

// One pass of `layout` or `sizeThatFits` taken in parts, for work that must
// keep each turn of the main thread short: made, it has resolved the tree
// (every view's body built); then it is measured, then placed, each a call
// of its own. The answers are the ones the whole pass gives. The measurer
// must outlive it.
class LayoutInParts {
 public:
  LayoutInParts(const Node& root, const Environment& env, const TextMeasurer& measurer);
  LayoutInParts(LayoutInParts&&) noexcept;
  LayoutInParts& operator=(LayoutInParts&&) noexcept;
  ~LayoutInParts();

  // The size the tree answers to `proposal`.
  Size measure(Proposal proposal);
  // The tree laid out in a frame of `size` at the origin: what `layout`
  // gives. Measured at that size already, it finds its sizes kept.
  LaidOut place(Size size);

 private:
  struct Pass;
  std::unique_ptr<Pass> pass_;
};

// The fraction of its size a text is drawn at to fit `width`: below 1 only
// for a one-line text allowed to shrink whose line is wider than the room.
double textScale(const node::Text& text, double natural, std::optional<double> width);

// Depth-first search by identity.
const LaidOut* find(const LaidOut& tree, const std::string& identity);
// An offset moves what it wraps where it is drawn, not where it was laid out:
// `origin` moved by `n`'s offset when `n` is one. Hits, accessibility frames
// and platform views add it up from the root as drawing does.
Point shiftedBy(const LaidOut& n, Point origin);
// How a scale effect maps its content's points to where they are drawn:
// about the centre of its frame. The identity for any other node.
Affine drawnScale(const LaidOut& n);
// `find`, and the sum of the offsets above the node found (its frame drawn
// moved by it).
const LaidOut* findDrawn(const LaidOut& tree, const std::string& identity, Point& shift);
// The first node (depth-first) whose identity ends with `suffix`.
const LaidOut* findSuffix(const LaidOut& tree, const std::string& suffix);

}  // namespace tavilune::ui
