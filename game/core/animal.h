#pragma once
// The four animal customers and the names the outside knows them by ("RABBIT", "MONKEY",
// "BEAR", "CATE": the command line's --animal, the autoplay's log and trace). Plain data: the
// content pack generator reads it too.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

enum class Animal : uint8_t { Rabbit, Monkey, Bear, Cat };

inline constexpr std::array<Animal, 4> ALL_ANIMALS = {Animal::Rabbit, Animal::Monkey, Animal::Bear,
                                                      Animal::Cat};

inline constexpr const char* animalName(Animal a) {
  switch (a) {
    case Animal::Rabbit:
      return "RABBIT";
    case Animal::Monkey:
      return "MONKEY";
    case Animal::Bear:
      return "BEAR";
    case Animal::Cat:
      return "CATE";
  }
  return "MONKEY";
}

// The animal of an outside name; nothing for any other text.
inline std::optional<Animal> animalNamed(std::string_view name) {
  for (Animal a : ALL_ANIMALS) {
    if (name == animalName(a)) return a;
  }
  return std::nullopt;
}
