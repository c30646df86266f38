// Callbacks bound to an owner's lifetime: while the owner lives they call
// through, once it is gone they do nothing (answering a given value, or a
// default-made one). The owner keeps one WeakCallbacks member, declared last
// so it goes first, and binds every callback it hands out through it. The
// bound callbacks may be called on any thread; the owner must outlive a call
// that has started (its destructor runs on the thread that calls them).
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace tavilune::base {

class WeakCallbacks {
 public:
  WeakCallbacks() = default;
  WeakCallbacks(const WeakCallbacks&) = delete;
  WeakCallbacks& operator=(const WeakCallbacks&) = delete;

  // Calls `callback` while the owner lives; afterwards does nothing and
  // answers a default-made value (false, an empty optional, nothing).
  template <typename Callback>
  auto bind(Callback callback) const {
    return [weak = std::weak_ptr<const Token>(token_),
            callback = std::move(callback)](auto&&... args) mutable {
      using Answer = std::invoke_result_t<Callback&, decltype(args)...>;
      if (weak.expired()) {
        if constexpr (std::is_void_v<Answer>) {
          return;
        } else {
          return Answer{};
        }
      }
      return callback(std::forward<decltype(args)>(args)...);
    };
  }

  // As bind, answering `whenGone` once the owner is gone.
  template <typename Answer, typename Callback>
  auto bindOr(Answer whenGone, Callback callback) const {
    return [weak = std::weak_ptr<const Token>(token_), whenGone = std::move(whenGone),
            callback = std::move(callback)](auto&&... args) mutable -> Answer {
      if (weak.expired()) return whenGone;
      return callback(std::forward<decltype(args)>(args)...);
    };
  }

  // Whether the owner still lives, for code that holds a `Watch`.
  class Watch {
   public:
    bool ownerIsGone() const { return weak_.expired(); }

   private:
    friend class WeakCallbacks;
    explicit Watch(std::weak_ptr<const void> weak) : weak_(std::move(weak)) {}
    std::weak_ptr<const void> weak_;
  };
  Watch watch() const { return Watch(token_); }

  // Every callback bound so far does nothing from now on; later ones work.
  void invalidate() { token_ = std::make_shared<const Token>(); }

 private:
  struct Token {};
  std::shared_ptr<const Token> token_ = std::make_shared<const Token>();
};

}  // namespace tavilune::base
