#pragma once
// One drawn reward: an amount of a currency.
class Currency;
class CountedObjectGraphics;

class ContentItem {
 public:
  int amount = 0;
  Currency* reward = nullptr;

  // Looked up on every read (the graphics manager may change); none, reported once, when the
  // currency has no registered graphics.
  CountedObjectGraphics* graphics() const;
};
