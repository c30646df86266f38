// The open pile's collaborators, owned by the pile presenter and made once,
// with the record they all stand on; each reaches the others through it.
#pragma once

#include <memory>

namespace tavilune::app {

struct PileSide;
class PileOpening;
class PileContents;
class PileScrolling;
class PileHits;
class PileCarry;
class PileDrags;
class PileFinding;
class PileRebuild;

struct PileParts {
  PileParts();
  PileParts(const PileParts&) = delete;
  PileParts& operator=(const PileParts&) = delete;
  ~PileParts();

  // Makes every collaborator over that record, which the parts then keep.
  void make(std::unique_ptr<PileSide> record);

  std::unique_ptr<PileSide> side;
  std::unique_ptr<PileOpening> opening;
  std::unique_ptr<PileContents> contents;
  std::unique_ptr<PileScrolling> scrolling;
  std::unique_ptr<PileHits> hits;
  std::unique_ptr<PileCarry> carry;
  std::unique_ptr<PileDrags> drags;
  std::unique_ptr<PileFinding> finding;
  std::unique_ptr<PileRebuild> rebuild;
};

}  // namespace tavilune::app
