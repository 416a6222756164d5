#pragma once
// A value that others watch. Every assignment notifies, also when the value did not change, so a
// screen can re-show what it already shows; subscribing calls the new listener at once.
#include <utility>

#include "frame/ObservableSubscriptions.hpp"

template <class T>
class Observable : public ObservableSubscriptions<T, Observable<T>> {
 public:
  explicit Observable(T value = T{}) : _value(std::move(value)) {}
  Observable(const Observable&) = delete;
  Observable& operator=(const Observable&) = delete;

  const T& Value() const { return _value; }
  void SetValue(T value) {
    _value = std::move(value);
    this->Notify(_value);
  }

 private:
  T _value;
};
