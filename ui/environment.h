// Values a view inherits from its ancestors: the colour scheme, the
// accessibility settings, the foreground colour, and keys features declare.
#pragma once

#include <algorithm>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "ui/color.h"

namespace tavilune::ui {

enum class ColorScheme { Light, Dark };

// A feature's key: `struct GlassLookKey { using Value = GlassLook;
// static Value defaultValue(); };`. Values must have operator==.
//
// Every node of a laid-out tree holds its environment, so a copy must be
// cheap: the keyed values are one shared, immutable list sorted by key, and
// only `set` makes a new list.
class Environment {
 public:
  ColorScheme colorScheme = ColorScheme::Light;
  bool reduceMotion = false;
  bool reduceTransparency = false;
  bool isEnabled = true;
  RGBA foreground = RGBA::black(1);

  template <class Key>
  typename Key::Value get() const {
    const Entry* found = find(std::type_index(typeid(Key)));
    if (!found) return Key::defaultValue();
    return static_cast<const Typed<typename Key::Value>&>(*found).value;
  }
  template <class Key>
  void set(typename Key::Value value) {
    put(std::type_index(typeid(Key)), std::make_shared<const Typed<typename Key::Value>>(std::move(value)));
  }

  friend bool operator==(const Environment& a, const Environment& b);

 private:
  struct Entry {
    virtual ~Entry() = default;
    virtual bool equals(const Entry& other) const = 0;
  };
  template <class T>
  struct Typed final : Entry {
    explicit Typed(T v) : value(std::move(v)) {}
    bool equals(const Entry& other) const override {
      return value == static_cast<const Typed<T>&>(other).value;
    }
    T value;
  };
  using Values = std::vector<std::pair<std::type_index, std::shared_ptr<const Entry>>>;

  const Entry* find(std::type_index key) const;
  void put(std::type_index key, std::shared_ptr<const Entry> entry);

  std::shared_ptr<const Values> values_;  // none: no key set
};

// Pixels per point of the screen a tree is shown on, for views that pick
// their pixels before drawing (decoded pictures). Our screens are 2×.
struct DisplayScaleKey {
  using Value = double;
  static Value defaultValue() { return 2; }
};

}  // namespace tavilune::ui
