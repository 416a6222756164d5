/*
 * Resolves the reward's graphics through the manager's static lookup, which answers a null reward
 * with none.
 */
#include "economy/ContentItem.hpp"

#include "economy/CountedObjectGraphicsManager.hpp"
#include "economy/Currency.hpp"

CountedObjectGraphics* ContentItem::graphics() const { return CountedObjectGraphicsManager::FindFor(reward); }
