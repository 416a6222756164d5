/*
 * Grows the snake's body and keeps it behind the head, driven by two events of the head that
 * OnStart subscribes to. A started move adds at most one link, and a move update puts every living
 * link on the history cell its index selects. The late update then lays the joints between
 * neighbouring pieces. All of this works on one list ordered from the head, where a destroyed link
 * leaves an empty entry, so indices stay valid until a revive clears the list.
 */
#include "snake/SnakeTailManager.hpp"

#include <cmath>
#include <limits>

#include "frame/Dump.hpp"
#include "frame/Trace.hpp"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "snake/ITailModAssigner.hpp"
#include "snake/SnakeMover.hpp"
#include "snake/SnakeStats.hpp"
#include "snake/SnakeTailLink.hpp"

namespace {

constexpr const char* kDumpName = "tail";

nlohmann::json LookOf(const SnakeTailLink& link) {
  nlohmann::json look;
  const plat::SpriteRenderer* picture = link.tailGraphic.get();
  look["picture"] = picture && picture->sprite() ? picture->sprite()->name() : std::string();
  if (const plat::SpriteRenderer* joint = link.jointGraphic.get()) {
    const plat::Transform& t = joint->object().transform();
    look["jointDegrees"] = t.localEulerAngles().z;
    look["jointSpan"] = t.localScale().y;
  }
  return look;
}

}  // namespace

void SnakeTailManager::OnCreate() {
  // The callback holds a reference to the manager rather than a bare this, so a dump taken once
  // the manager is gone writes nothing.
  plat::Ref<SnakeTailManager> self(this);
  Dump::AddProvider(kDumpName, [self](nlohmann::json& out) {
    const SnakeTailManager* tail = self.get();
    if (!tail) return;
    nlohmann::json cells = nlohmann::json::array();
    nlohmann::json looks = nlohmann::json::array();
    // Cells and looks are filled in the same pass and skip the same missing links, so entry n of
    // both arrays describes the same link.
    for (const plat::Ref<SnakeTailLink>& link : tail->_tailSegments)
      if (const SnakeTailLink* l = link.get()) {
        cells.push_back(Trace::CellAt(l->transform().position()));
        looks.push_back(LookOf(*l));
      }
    out["tail"] = cells;
    // Per link: the picture shown and the joint towards the piece ahead (its turn and its span in units).
    out["tailLooks"] = looks;
    out["tailGrowth"] = {
        {"checkedGrowthIndex", tail->_checkedGrowthIndex}, {"growRate", tail->_growRate}, {"length", tail->Length()}};
  });
}

void SnakeTailManager::OnStart() {
  TailContainer();
  if (!_snake) _snake = plat::Ref<SnakeMover>(plat::FindFirst<SnakeMover>());
  if (!_characterModManager) _characterModManager = plat::FindImplementer<ITailModAssigner>();
  Subscribe();
}

void SnakeTailManager::OnDestroy() {
  Unsubscribe(_subscribedTo.PeekUntilReleased());
  Dump::RemoveProvider(kDumpName);
}

void SnakeTailManager::Subscribe() {
  SnakeMover* snake = _snake.get();
  // Repeating the call for the same head does nothing, which keeps the handlers from being
  // registered twice; another head replaces the old one.
  if (!snake || _subscribedTo == _snake) return;
  Unsubscribe(_subscribedTo.get());
  snake->OnNewMoveStarted.Subscribe(this, &SnakeTailManager::OnNewMoveStarted);
  snake->OnMoveUpdate.Subscribe(this, &SnakeTailManager::OnMoveUpdate);
  _subscribedTo = _snake;
}

void SnakeTailManager::Unsubscribe(SnakeMover* snake) {
  if (!snake) return;
  snake->OnNewMoveStarted.Unsubscribe(this, &SnakeTailManager::OnNewMoveStarted);
  snake->OnMoveUpdate.Unsubscribe(this, &SnakeTailManager::OnMoveUpdate);
  _subscribedTo.Reset();
}

plat::Object& SnakeTailManager::TailContainer() {
  if (!_tailContainer) _tailContainer = plat::CreateObject("Tail");
  return *_tailContainer;
}

int SnakeTailManager::Length() const {
  const SnakeMover* snake = _snake.get();
  const SnakeStats* stats = snake ? snake->GetSnakeStats() : nullptr;
  // Without a head or its stats the budget is 0, so CheckGrowth stops at its first test.
  return stats ? stats->GetLength() : 0;
}

// --- Growth ---------------------------------------------------------------------------------------

void SnakeTailManager::OnNewMoveStarted() { CheckGrowth(); }

void SnakeTailManager::CheckGrowth() {
  // A budget that jumps is caught up one step per move: from index 2 with a length of 5, it takes
  // three moves. A budget that shrinks removes no links; growth just waits until the length passes
  // the index again.
  if (_checkedGrowthIndex >= Length()) return;
  // The step is counted before the rate is looked at, so a move that adds no link still uses up
  // one unit of the budget.
  _checkedGrowthIndex += 1;
  // Single precision, halves to even (the default rounding mode of nearbyint).
  const float c = std::nearbyint(1.0f / _growRate);
  // A rate of 0 (or one so small that no int holds its inverse) means no link at all.
  constexpr float kIntLimit = static_cast<float>(std::numeric_limits<int>::max() / 2);
  // This test has to come before the cast, since converting a float that no int can hold is
  // undefined behaviour.
  if (!std::isfinite(c) || std::fabs(c) > kIntLimit) return;
  const int every = static_cast<int>(c);
  if (every >= 2 && _checkedGrowthIndex % every == 0) return;
  GrowByOne();
}

// Indices start at 0, so the current count is the next free index; it includes entries whose link
// is gone, so no index is handed out twice.
void SnakeTailManager::GrowByOne() { AddTailSegment(GetLinkCount()); }

void SnakeTailManager::AddTailSegment(int index) {
  SnakeMover* snake = _snake.get();
  if (!snake) return;
  if (!linkTemplate) {
    // Growth is tried again on later moves, so the flag limits the warning to one.
    if (!_warnedNoTemplate) plat::Log::Warning("The snake's tail has no link template: it cannot grow");
    _warnedNoTemplate = true;
    return;
  }
  // Index = links at the move's start, so this is the history cell just behind the current last link.
  const plat::Vec2 p = snake->GetPositionAtIndex(index);
  plat::ObjectRef object = plat::Spawn(linkTemplate, {p.x, p.y, 0}, {}, &TailContainer());
  SnakeTailLink* link = object ? object->GetComponent<SnakeTailLink>() : nullptr;
  if (!link) {
    // The object was already spawned under the container, so it is removed here instead of staying
    // behind as a piece that nothing tracks.
    if (object) plat::Destroy(object.get());
    if (!_warnedNoTemplate) plat::Log::Warning("The tail's link template has no SnakeTailLink: it cannot grow");
    _warnedNoTemplate = true;
    return;
  }
  // The index also decides whether the link kills: 0 to 2 do not, 3 and up do.
  link->SetTailIndex(index);
  object->SetName("Tail " + std::to_string(index));
  // Stored before the assigner and the event run, so anyone asking for the tail or its count from
  // there already finds the new link.
  _tailSegments.emplace_back(link);
  // A power-up waiting for a free link takes this one before anyone else hears of it.
  if (auto* mods = dynamic_cast<ITailModAssigner*>(_characterModManager.get()))
    mods->AssignCharacterModToTailSegmentIfNeeded(*link);
  Trace::Write("OnNewTailSegment",
               {{"index", index}, {"cell", Trace::CellAt(object->transform().position())}, {"links", GetLinkCount()}});
  OnNewTailSegment.Raise(link);
}

// Missing links are left out, so a position in this result can differ from the link's tailIndex.
std::vector<SnakeTailLink*> SnakeTailManager::GetTailSegments() const {
  std::vector<SnakeTailLink*> links;
  links.reserve(_tailSegments.size());
  for (const plat::Ref<SnakeTailLink>& link : _tailSegments)
    if (SnakeTailLink* l = link.get()) links.push_back(l);
  return links;
}

SnakeTailLink* SnakeTailManager::GetTailSegmentWithoutMod() const {
  for (const plat::Ref<SnakeTailLink>& link : _tailSegments)
    if (SnakeTailLink* l = link.get(); l && !l->characterMod) return l;
  return nullptr;
}

// --- Following ------------------------------------------------------------------------------------

void SnakeTailManager::OnMoveUpdate() {
  const SnakeMover* snake = _snake.get();
  if (!snake) return;
  for (const plat::Ref<SnakeTailLink>& link : _tailSegments)
    if (SnakeTailLink* l = link.get()) {
      // Each link reads the head's history by its own index instead of chasing the link before it,
      // so a missing link does not shift those behind it.
      const plat::Vec2 p = snake->GetPositionAtIndex(l->tailIndex());
      l->MoveTo({p.x, p.y, 0});
    }
}

void SnakeTailManager::OnLateUpdate() {
  const SnakeMover* snake = _snake.get();
  if (!snake) return;
  // The walk starts at the head and hands each living link's position to the next, so the order of
  // the list matters. A missing link is passed over, and the one behind it reaches for the last
  // living piece.
  plat::Vec3 ahead = snake->transform().position();
  for (const plat::Ref<SnakeTailLink>& link : _tailSegments)
    if (SnakeTailLink* l = link.get()) {
      l->StretchJointTo(ahead);
      ahead = l->transform().position();
    }
}

// --- Death and revive -----------------------------------------------------------------------------

void SnakeTailManager::DoDeathCrash() {
  plat::Random& random = plat::EngineRandom();
  for (std::size_t i = 0; i < _tailSegments.size(); ++i) {
    // One draw per link, also for a link that is gone, so the draws keep their order.
    const float r = random.Value();
    // The delay grows with the index, so the crash runs down the body: link 5 with r = 0.5 waits 5
    // * 0.02 + 0.5 * 0.02 = 0.11 seconds.
    if (SnakeTailLink* link = _tailSegments[i].get())
      link->DoDeathCrash(static_cast<float>(i) * kCrashRipple + r * kCrashRipple);
  }
}

void SnakeTailManager::PlayReviveAnimation() {
  for (const plat::Ref<SnakeTailLink>& link : _tailSegments)
    if (SnakeTailLink* l = link.get()) l->PlayReviveAnimation();
}

void SnakeTailManager::AfterReviveAnimationDone(plat::Vec3 newPos) {
  // Counted before the list is emptied, for the trace below.
  const int removed = GetLinkCount();
  // Each link destroys its own object in this call, so the references are dropped only after the
  // loop.
  for (const plat::Ref<SnakeTailLink>& link : _tailSegments)
    if (SnakeTailLink* l = link.get()) l->AfterReviveAnimationDone(newPos);
  _tailSegments = {};
  // Without this reset the index would still stand at the old budget, and the emptied tail would
  // not regrow until the length rose above it.
  _checkedGrowthIndex = 0;
  Trace::Write("TailRemoved", {{"removed", removed}, {"links", 0}});
}
