// Observable state: a published value, streams of its values with a few
// operators, and subscriptions that deliver on the main queue and end when
// their handle is dropped. Main thread only.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/executor.h"

namespace tavilune::platform {

// Ends a subscription when cancelled or destroyed.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      cancel();
      cancel_ = std::exchange(other.cancel_, {});
    }
    return *this;
  }
  ~Subscription() { cancel(); }

  void cancel() {
    if (auto cancel = std::exchange(cancel_, {})) cancel();
  }

 private:
  std::function<void()> cancel_;
};

// A source of values. Operators make new streams; each subscription to a
// stream gets its own operator state.
template <class T>
class Stream {
 public:
  using Sink = std::function<void(const T&)>;
  using Connect = std::function<Subscription(Sink)>;

  explicit Stream(Connect connect) : connect_(std::move(connect)) {}

  // Hands values to `sink` as they come, on the caller's stack.
  [[nodiscard]] Subscription connect(Sink sink) const { return connect_(std::move(sink)); }

  // Delivers every value to `receive` on the main queue, in order. Nothing is
  // delivered once the subscription is cancelled, not even values in flight.
  [[nodiscard]] Subscription sink(Executor& executor, std::function<void(const T&)> receive) const {
    struct Receiver {
      bool alive = true;
      std::function<void(const T&)> receive;
    };
    auto receiver =
        std::make_shared<Receiver>(Receiver{.alive = true, .receive = std::move(receive)});
    Queue& main = executor.main();
    auto upstream = std::make_shared<Subscription>(connect([receiver, &main](const T& value) {
      main.post([receiver, value] {
        if (receiver->alive) receiver->receive(value);
      });
    }));
    return Subscription([receiver, upstream] {
      receiver->alive = false;
      upstream->cancel();
    });
  }

  template <class F>
  auto map(F transform) const -> Stream<std::decay_t<std::invoke_result_t<F, const T&>>> {
    using U = std::decay_t<std::invoke_result_t<F, const T&>>;
    return Stream<U>([source = *this, transform](typename Stream<U>::Sink sink) {
      return source.connect([transform, sink](const T& value) { sink(transform(value)); });
    });
  }

  // Skips a value equal to the one before it.
  Stream removeDuplicates() const requires std::equality_comparable<T> {
    return Stream([source = *this](Sink sink) {
      auto last = std::make_shared<std::optional<T>>();
      return source.connect([last, sink](const T& value) {
        if (*last && **last == value) return;
        *last = value;
        sink(value);
      });
    });
  }

  Stream dropFirst(std::size_t count = 1) const {
    return Stream([source = *this, count](Sink sink) {
      auto left = std::make_shared<std::size_t>(count);
      return source.connect([left, sink](const T& value) {
        if (*left > 0) {
          --*left;
          return;
        }
        sink(value);
      });
    });
  }

  // Values of both streams, as each comes.
  Stream merge(Stream other) const {
    return Stream([first = *this, second = std::move(other)](Sink sink) {
      Subscription fromFirst = first.connect(sink);  // first's current value comes first
      auto both = std::make_shared<std::pair<Subscription, Subscription>>(std::move(fromFirst),
                                                                          second.connect(sink));
      return Subscription([both] {
        both->first.cancel();
        both->second.cancel();
      });
    });
  }

 private:
  Connect connect_;
};

enum class Notify {
  EveryAssignment,  // every set() notifies, even with the same value
  OnChange,         // only a set() that changes the value notifies
};

template <class T, Notify notify = Notify::EveryAssignment>
requires(notify == Notify::EveryAssignment || std::equality_comparable<T>) class Published {
 public:
  explicit Published(T initial = T{}) : hub_(std::make_shared<Hub>(std::move(initial))) {}
  Published(const Published&) = delete;
  Published& operator=(const Published&) = delete;

  const T& value() const { return hub_->value; }

  void set(T value) {
    if constexpr (notify == Notify::OnChange) {
      if (hub_->value == value) return;
    }
    hub_->value = std::move(value);
    // A copy: sinks may subscribe or cancel while being told.
    std::vector<std::shared_ptr<Entry>> entries;
    for (const auto& [id, entry] : hub_->entries) entries.push_back(entry);
    const T current = hub_->value;
    for (const auto& entry : entries) {
      if (entry->active) entry->sink(current);
    }
  }
  Published& operator=(T value) {
    set(std::move(value));
    return *this;
  }

  // The current value at once, then each notified assignment.
  Stream<T> stream() const {
    return Stream<T>([weak = std::weak_ptr<Hub>(hub_)](typename Stream<T>::Sink sink) {
      auto hub = weak.lock();
      if (!hub) return Subscription();
      const std::uint64_t id = hub->nextId++;
      auto entry = std::make_shared<Entry>(Entry{.active = true, .sink = std::move(sink)});
      hub->entries.emplace(id, entry);
      entry->sink(hub->value);
      return Subscription([weak, id, entry] {
        entry->active = false;
        if (auto hub = weak.lock()) hub->entries.erase(id);
      });
    });
  }
  // Only assignments made after subscribing.
  Stream<T> changes() const { return stream().dropFirst(); }

 private:
  struct Entry {
    bool active;
    typename Stream<T>::Sink sink;
  };
  struct Hub {
    explicit Hub(T initial) : value(std::move(initial)) {}
    T value;
    std::uint64_t nextId = 0;
    std::map<std::uint64_t, std::shared_ptr<Entry>> entries;
  };
  std::shared_ptr<Hub> hub_;
};

}  // namespace tavilune::platform
