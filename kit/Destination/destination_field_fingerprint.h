// What identifies a field of another application's form again in a later
// reading: its role, subrole, identifier, tidied label and placeholder and its
// path from the window, with the keyed coding the remembered forms store.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tavilune::kit {

class DestinationFieldFingerprint {
 public:
  struct Parts {
    std::optional<std::string> role{};
    std::optional<std::string> subrole{};
    std::optional<std::string> identifier{};
    std::optional<std::string> label{};
    std::optional<std::string> placeholder{};
    std::vector<int> path{};  // child indexes from the window's element down, one per level
  };

  // Why a stored fingerprint could not be read back.
  struct CodingError {
    enum class What { notAnObject, missing, wrongType };
    What what = What::notAnObject;
    std::string key{};  // the key at fault; empty for the object itself
    friend bool operator==(const CodingError&, const CodingError&) = default;
  };

  DestinationFieldFingerprint() = default;
  // Every text made well-formed (U+FFFD), label and placeholder tidied; the
  // rest is kept as given.
  explicit DestinationFieldFingerprint(Parts parts);

  const std::optional<std::string>& role() const { return parts_.role; }
  const std::optional<std::string>& subrole() const { return parts_.subrole; }
  const std::optional<std::string>& identifier() const { return parts_.identifier; }
  const std::optional<std::string>& label() const { return parts_.label; }
  const std::optional<std::string>& placeholder() const { return parts_.placeholder; }
  const std::vector<int>& path() const { return parts_.path; }

  // The label, else the placeholder.
  std::optional<std::string> name() const;

  // The keyed object: each present string under its key, "path" always.
  nlohmann::json encoded() const;
  // Holds exactly what the object held, untidied; other keys are ignored.
  static std::variant<DestinationFieldFingerprint, CodingError> decoded(const nlohmann::json& object);

  // Texts compare as canonically equivalent (NFC); the hash agrees, and an
  // absent text hashes apart from an empty one.
  friend bool operator==(const DestinationFieldFingerprint& a, const DestinationFieldFingerprint& b);
  std::size_t hash() const;

 private:
  struct Stored {};
  DestinationFieldFingerprint(Stored, Parts parts) : parts_(std::move(parts)) {}

  Parts parts_{};
};

}  // namespace tavilune::kit

template <>
struct std::hash<tavilune::kit::DestinationFieldFingerprint> {
  std::size_t operator()(const tavilune::kit::DestinationFieldFingerprint& fingerprint) const {
    return fingerprint.hash();
  }
};
