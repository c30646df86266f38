/*
 * Checks which copies a query finds, how often a copy's text is fetched and where the searched
 * text is cut. A small source of texts counts each request, which shows whether the folded texts
 * were really kept between searches.
 */
#include "kit/Interface/pile_find.h"

#include <gtest/gtest.h>

#include <map>

namespace tavilune::kit {
namespace pile_find_test {
namespace {

PileItem item(std::string id, std::string title) {
  PileItem it;
  it.id = std::move(id);
  it.title = std::move(title);
  return it;
}

std::vector<std::string> ids(const std::vector<PileItem>& items) {
  std::vector<std::string> out;
  for (const auto& it : items) out.push_back(it.id);
  return out;
}

// Gives texts by id and counts the requests for each. The callback holds this object's address, so
// it must not outlive it.
struct Texts {
  std::map<std::string, std::string> texts;
  std::map<std::string, int> asked;
  PileFind::TextOf textOf() {
    return [this](const std::string& id) {
      ++asked[id];
      return texts[id];
    };
  }
};

TEST(PileFind, MatchesIgnoreCaseAndDiacriticsInTextAndTitleInCandidateOrder) {
  Texts t;
  t.texts = {{"a", "un café noir"}, {"b", "Cafe au lait"}, {"c", "tea"}, {"d", "le thé"}};
  const std::vector<PileItem> candidates = {item("a", "un café noir"), item("b", "Cafe au lait"),
                                            item("c", "Report.pdf"), item("d", "le thé")};
  // Copy c has the text "tea" and the title "Report.pdf", so it is searched as "tea", a line feed
  // and "report.pdf"; "tea\nrep" runs across the join.
  const struct {
    const char* name;
    std::string query;
    std::vector<std::string> expected;
  } cases[] = {
      {"capitals without accents find accented text", "CAFE", {"a", "b"}},
      {"an accent in the query finds bare text", "café", {"a", "b"}},
      {"the title is searched too", "report", {"c"}},
      {"the line between text and title is searched", "tea\nrep", {"c"}},
      {"nothing matches", "coffee", {}},
      {"an empty query matches nothing", "", {}},
      {"a lone mark matches nothing", "\u0301", {}},
      {"an accented word found by its bare capitals", "THE", {"d"}},
  };
  // One finder serves all the cases, so the later ones search texts kept from the first.
  PileFind find;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ids(find.matches(c.query, candidates, t.textOf())), c.expected);
  }
}

TEST(PileFind, EachCopysTextIsAskedOnceAndForgottenWhenPruned) {
  Texts t;
  t.texts = {{"a", "alpha"}, {"b", "beta"}};
  const std::vector<PileItem> candidates = {item("a", "alpha"), item("b", "beta")};
  PileFind find;
  EXPECT_EQ(ids(find.matches("a", candidates, t.textOf())), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(ids(find.matches("al", candidates, t.textOf())), (std::vector<std::string>{"a"}));
  EXPECT_EQ(ids(find.matches("alp", candidates, t.textOf())), (std::vector<std::string>{"a"}));
  // Three searches asked for each text once, even for b, which only the first one matched.
  EXPECT_EQ(t.asked, (std::map<std::string, int>{{"a", 1}, {"b", 1}}));

  find.keepOnly([](const std::string& id) { return id == "b"; });
  EXPECT_FALSE(find.knows("a"));
  EXPECT_TRUE(find.knows("b"));
  // The query matches nothing, yet every candidate's text is needed to know that, so the forgotten
  // copy is fetched again and the kept one is not.
  find.matches("x", candidates, t.textOf());
  EXPECT_EQ(t.asked["a"], 2);
  EXPECT_EQ(t.asked["b"], 1);
}

TEST(PileFind, OnlyTheFirstMebibyteOfACopysTextIsSearched) {
  // The x's fill all but the last byte of the limit, so only half of the two-byte é would fit; it
  // is left out whole and the searched text ends one byte short.
  std::string big(PileFind::searchedBytes - 1, 'x');
  big += "é";  // two bytes: the cut falls inside it
  big += "needle";
  EXPECT_EQ(PileFind::searched(big).size(), PileFind::searchedBytes - 1);

  Texts t;
  t.texts = {{"big", big}};
  PileFind find;
  const std::vector<PileItem> candidates = {item("big", "Long text")};
  // The needle lies past the cut, so it must not be found.
  EXPECT_TRUE(find.matches("needle", candidates, t.textOf()).empty());
  EXPECT_EQ(ids(find.matches("xxx", candidates, t.textOf())), (std::vector<std::string>{"big"}));
  // The title is still searched after a cut text.
  EXPECT_EQ(ids(find.matches("long", candidates, t.textOf())), (std::vector<std::string>{"big"}));
}

}  // namespace
}  // namespace pile_find_test
}  // namespace tavilune::kit
