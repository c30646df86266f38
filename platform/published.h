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

#include "base/main_thread.h"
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
// stream gets its own operator state. Values travel as shared immutable
// objects: every subscriber of one assignment sees the same object.
template <class T>
class Stream {
 public:
  using Value = std::shared_ptr<const T>;
  using Sink = std::function<void(const T&)>;
  using SharedSink = std::function<void(const Value&)>;
  using Connect = std::function<Subscription(SharedSink)>;

  explicit Stream(Connect connect) : connect_(std::move(connect)) {}

  // Hands values to `sink` as they come, on the caller's stack.
  [[nodiscard]] Subscription connect(Sink sink) const {
    return connect_([sink = std::move(sink)](const Value& value) { sink(*value); });
  }
  [[nodiscard]] Subscription connectShared(SharedSink sink) const {
    return connect_(std::move(sink));
  }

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
    auto upstream = std::make_shared<Subscription>(connect_([receiver, &main](const Value& value) {
      main.post([receiver, value] {
        if (receiver->alive) receiver->receive(*value);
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
    return Stream<U>([source = *this, transform](typename Stream<U>::SharedSink sink) {
      return source.connect_([transform, sink](const Value& value) {
        sink(std::make_shared<const U>(transform(*value)));
      });
    });
  }

  // Skips a value equal to the one before it.
  Stream removeDuplicates() const requires std::equality_comparable<T> {
    return Stream([source = *this](SharedSink sink) {
      auto last = std::make_shared<Value>();
      return source.connect_([last, sink](const Value& value) {
        if (*last && **last == *value) return;
        *last = value;
        sink(value);
      });
    });
  }

  Stream dropFirst(std::size_t count = 1) const {
    return Stream([source = *this, count](SharedSink sink) {
      auto left = std::make_shared<std::size_t>(count);
      return source.connect_([left, sink](const Value& value) {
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
    return Stream([first = *this, second = std::move(other)](SharedSink sink) {
      Subscription fromFirst = first.connect_(sink);  // first's current value comes first
      auto both = std::make_shared<std::pair<Subscription, Subscription>>(std::move(fromFirst),
                                                                          second.connect_(sink));
      return Subscription([both] {
        both->first.cancel();
        both->second.cancel();
      });
    });
  }

 private:
  template <class>
  friend class Stream;
  Connect connect_;
};

enum class Notify {
  EveryAssignment,  // every set() notifies, even with the same value
  OnChange,         // only a set() that changes the value notifies
};

// One value of main-thread state. Each assignment makes one immutable object
// that the published value and every subscriber share; nothing is copied per
// subscriber. Main thread only: every use off it stops the process.
template <class T, Notify notify = Notify::EveryAssignment>
requires(notify == Notify::EveryAssignment || std::equality_comparable<T>) class Published {
 public:
  // Each value is made as a T (not a const T) so that reclaim() may take it back.
  explicit Published(T initial = T{})
      : hub_(std::make_shared<Hub>(std::make_shared<T>(std::move(initial)))) {}
  Published(const Published&) = delete;
  Published& operator=(const Published&) = delete;

  // The current value; the reference holds until the next assignment.
  const T& value() const {
    TAVILUNE_CHECK_MAIN_THREAD();
    return *hub_->value;
  }
  // The current value, kept alive for as long as the caller holds it.
  std::shared_ptr<const T> shared() const {
    TAVILUNE_CHECK_MAIN_THREAD();
    return hub_->value;
  }

  void set(T value) {
    TAVILUNE_CHECK_MAIN_THREAD();
    if constexpr (notify == Notify::OnChange) {
      if (*hub_->value == value) return;
    }
    hub_->value = std::make_shared<T>(std::move(value));
    // A copy of the list: sinks may subscribe or cancel while being told.
    std::vector<std::shared_ptr<Entry>> entries;
    for (const auto& [id, entry] : hub_->entries) entries.push_back(entry);
    const std::shared_ptr<const T> current = hub_->value;
    for (const auto& entry : entries) {
      if (entry->active) entry->sink(current);
    }
  }
  Published& operator=(T value) {
    set(std::move(value));
    return *this;
  }

  // The current value to make the next one from: taken over when nobody else
  // holds it (no subscriber kept it, no `shared()` is out), so a large value
  // is not copied to change a little of it; a copy otherwise. Until the next
  // set(), the published value is not to be read.
  T reclaim() {
    TAVILUNE_CHECK_MAIN_THREAD();
    if (hub_->value.use_count() == 1) return std::move(const_cast<T&>(*hub_->value));
    return *hub_->value;
  }

  // The current value at once, then each notified assignment.
  Stream<T> stream() const {
    return Stream<T>([weak = std::weak_ptr<Hub>(hub_)](typename Stream<T>::SharedSink sink) {
      TAVILUNE_CHECK_MAIN_THREAD();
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
    typename Stream<T>::SharedSink sink;
  };
  struct Hub {
    explicit Hub(std::shared_ptr<const T> initial) : value(std::move(initial)) {}
    std::shared_ptr<const T> value;
    std::uint64_t nextId = 0;
    std::map<std::uint64_t, std::shared_ptr<Entry>> entries;
  };
  std::shared_ptr<Hub> hub_;
};

}  // namespace tavilune::platform
