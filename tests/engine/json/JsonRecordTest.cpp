/*
 * Checks how JsonRecord carries a JSON text into a plain struct through the struct's own table of
 * keys and member pointers. Fill clears the listed fields that the text does not set, while
 * Overwrite leaves them as they were. A value of the wrong type is logged and treated as missing,
 * and the call still succeeds. A text that Fill refuses as a whole makes it return false and
 * leaves the struct untouched. Where logging matters, a LogCapture is made before the call so that
 * it holds just that call's lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// The document stores the number, not the name. Zero has to be a real enumerator here, since a
// cleared network field reads as Applovin.
enum class Network { Applovin = 0, Admob = 1, Vungle = 5 };

struct Drop {
  std::int32_t goldMin = 0;
  std::int32_t gemsMin = 0;
  static const JsonFields<Drop>& Fields() {
    // Built on the first call and shared afterwards, so the returned reference stays valid. A
    // member left out of this table is out of the document's reach.
    static const JsonFields<Drop> fields{{"goldMin", &Drop::goldMin}, {"gemsMin", &Drop::gemsMin}};
    return fields;
  }
};

// The listed defaults, apart from the empty drops, differ from zero, false or empty. That is what
// lets a test tell a cleared field from a kept one.
struct Config {
  std::int32_t count = 7;
  float rate = 1.5f;
  double hours = 2.0;
  bool active = true;
  std::string title = "default";
  Network network = Network::Admob;
  Drop drop{10, 20};
  std::vector<std::string> titles{"a"};
  std::vector<Drop> drops;
  std::int32_t notListed = 99;  // not the document's to set
  static const JsonFields<Config>& Fields() {
    static const JsonFields<Config> fields{
        {"count", &Config::count},   {"rate", &Config::rate},     {"hours", &Config::hours},
        {"active", &Config::active}, {"title", &Config::title},   {"network", &Config::network},
        {"drop", &Config::drop},     {"titles", &Config::titles}, {"drops", &Config::drops}};
    return fields;
  }
};

TEST(JsonRecordTest, FreshClearsMissingKeysAndOverwriteKeepsThem) {
  // Sets count and one half of drop, leaves the other listed keys out, and adds a key that has no
  // field, which must not make the call fail.
  const std::string text = R"({"count": 3, "drop": {"gemsMin": 4}, "ignored": [1, 2]})";
  Config fresh;
  ASSERT_TRUE(JsonRecord::Fill(text, fresh));
  Config kept;
  ASSERT_TRUE(JsonRecord::Overwrite(text, kept));

  EXPECT_EQ(fresh.count, 3);
  EXPECT_EQ(fresh.rate, 0.0f);
  EXPECT_EQ(fresh.hours, 0.0);
  EXPECT_FALSE(fresh.active);
  EXPECT_EQ(fresh.title, "");
  EXPECT_EQ(fresh.network, Network::Applovin);
  // Clearing reaches into the nested record: the default of 10 is gone although the document does
  // have a drop object.
  EXPECT_EQ(fresh.drop.goldMin, 0);
  EXPECT_EQ(fresh.drop.gemsMin, 4);
  EXPECT_TRUE(fresh.titles.empty());
  // Fill clears by the table, not by the whole struct, so an unlisted member keeps its default.
  EXPECT_EQ(fresh.notListed, 99);

  EXPECT_EQ(kept.count, 3);
  EXPECT_EQ(kept.rate, 1.5f);
  EXPECT_EQ(kept.hours, 2.0);
  EXPECT_TRUE(kept.active);
  EXPECT_EQ(kept.title, "default");
  EXPECT_EQ(kept.network, Network::Admob);
  EXPECT_EQ(kept.drop.goldMin, 10);  // a nested record keeps its own missing keys too
  EXPECT_EQ(kept.drop.gemsMin, 4);
  EXPECT_EQ(kept.titles, std::vector<std::string>{"a"});
}

TEST(JsonRecordTest, NestedRecordsAndArraysAreFilledInDocumentOrder) {
  Config config;
  ASSERT_TRUE(JsonRecord::Fill(
      R"({"network": 5, "titles": ["x", "y", "z"], "drops": [{"goldMin": 1}, {"goldMin": 2, "gemsMin": 3}]})",
      config));
  EXPECT_EQ(config.network, Network::Vungle);
  // The inner parentheses keep the commas of the braced list from being taken as separate macro
  // arguments.
  EXPECT_EQ(config.titles, (std::vector<std::string>{"x", "y", "z"}));
  // An assertion that ends the test, because the lines below index into the array.
  ASSERT_EQ(config.drops.size(), 2u);
  EXPECT_EQ(config.drops[0].goldMin, 1);
  EXPECT_EQ(config.drops[0].gemsMin, 0);
  EXPECT_EQ(config.drops[1].goldMin, 2);
  EXPECT_EQ(config.drops[1].gemsMin, 3);
}

struct WrongTypeCase {
  const char* document;
  const char* namedKey;  // as the log line names it
};

TEST(JsonRecordTest, WrongTypesCountAsMissingAndAreNamedByKeyPath) {
  // Several numbers are chosen to look valid after a careless cast. 4294967301 is 2^32 + 5 and
  // would be cut down to 5, which is Vungle; 18446744073709551615 would wrap to -1. 2147483648 is
  // one above the largest 32-bit integer, and 1e39 is beyond the range of a float. 3.0 is refused
  // for an integer field although its value is whole.
  const WrongTypeCase cases[] = {
      {R"({"count": "3"})", "count (a 32-bit integer)"},
      {R"({"count": 2.5})", "count (a 32-bit integer)"},
      {R"({"count": 3.0})", "count (a 32-bit integer)"},
      {R"({"count": true})", "count (a 32-bit integer)"},
      {R"({"count": 2147483648})", "count (a 32-bit integer)"},
      {R"({"count": -2147483649})", "count (a 32-bit integer)"},
      {R"({"count": 18446744073709551615})", "count (a 32-bit integer)"},
      {R"({"count": 1e300})", "count (a 32-bit integer)"},
      {R"({"network": 4294967301})", "network (a 32-bit integer)"},
      {R"({"rate": 1e39})", "rate (a number)"},
      {R"({"rate": null})", "rate (a number)"},
      {R"({"active": 1})", "active (a boolean)"},
      {R"({"title": 5})", "title (a string)"},
      {R"({"drop": [1]})", "drop (an object)"},
      {R"({"drop": {"goldMin": "x"}})", "drop.goldMin (a 32-bit integer)"},
      {R"({"titles": "x"})", "titles (an array)"},
      {R"({"drops": [{"gemsMin": {}}]})", "drops[0].gemsMin (a 32-bit integer)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    // Made anew for each case, so the count of 1 below cannot include a line from an earlier
    // document.
    test::LogCapture log;
    Config kept;
    // A wrong type is no failure of the call, so it must still return true.
    ASSERT_TRUE(JsonRecord::Overwrite(c.document, kept, {.source = "test config"}));
    EXPECT_EQ(log.count("test config: read as missing, of the wrong type: " + std::string(c.namedKey)), 1);
    // Missing in the overwrite variant: the field keeps its value.
    const Config defaults;
    EXPECT_EQ(kept.count, defaults.count);
    EXPECT_EQ(kept.rate, defaults.rate);
    EXPECT_EQ(kept.active, defaults.active);
    EXPECT_EQ(kept.title, defaults.title);
    EXPECT_EQ(kept.network, defaults.network);
    EXPECT_EQ(kept.drop.goldMin, defaults.drop.goldMin);
    EXPECT_EQ(kept.titles, defaults.titles);
  }
}

TEST(JsonRecordTest, IntegersAtTheEdgesOf32BitsAreRead) {
  Config low, high;
  ASSERT_TRUE(JsonRecord::Fill(R"({"count": -2147483648})", low));
  ASSERT_TRUE(JsonRecord::Fill(R"({"count": 2147483647, "rate": 3})", high));
  // The range is inclusive at both ends; one step further out is refused in the wrong-type table
  // above.
  EXPECT_EQ(low.count, INT32_MIN);
  EXPECT_EQ(high.count, INT32_MAX);
  EXPECT_EQ(high.rate, 3.0f);  // an integer is a number
}

TEST(JsonRecordTest, AWrongArrayElementReadsAsZeroSoParallelArraysStayAligned) {
  test::LogCapture log;
  Config config;
  ASSERT_TRUE(JsonRecord::Fill(R"({"titles": ["a", 2, "c"]})", config));
  // The bad element keeps its slot as an empty string. Were it dropped, "c" would move to index 1
  // and no longer match its partner in another array.
  EXPECT_EQ(config.titles, (std::vector<std::string>{"a", "", "c"}));
  EXPECT_TRUE(log.contains("titles[1] (a string)"));
}

TEST(JsonRecordTest, ManyWrongKeysGiveOneLineThatNamesTheFirstFew) {
  test::LogCapture log;
  std::string document = R"({"titles": [)";
  // Writes 0 to 49 with commas between them: fifty numbers where strings are expected.
  for (int i = 0; i < 50; ++i) document += (i ? "," : "") + std::to_string(i);
  document += "]}";
  Config config;
  ASSERT_TRUE(JsonRecord::Fill(document, config));
  EXPECT_EQ(log.count("wrong type"), 1);
  // Indexes 0 to 7 are eight named keys, and 50 - 8 leaves 42 for the tail.
  EXPECT_TRUE(log.contains("titles[7] (a string) and 42 more"));
}

struct RefusedCase {
  const char* name;
  std::string document;
  const char* logged;
  // Large enough that the two cases of about 100000 bytes get past the size check and reach the
  // parser; only the cap case lowers it.
  std::size_t maxBytes = 200000;
};

TEST(JsonRecordTest, BadDocumentsGiveOneLineAndLeaveTheRecordAlone) {
  // The nested case is balanced, valid JSON, so it has to be parsed to the end and then refused
  // for being an array. The cap case is also well formed and fails on size alone, with 200 letters
  // against a cap of 100.
  const RefusedCase cases[] = {
      {"malformed", R"({"count": 3,)", "not valid JSON"},
      {"empty", "", "not valid JSON"},
      {"trailing text", R"({"count": 3} x)", "not valid JSON"},
      {"not an object", R"([{"count": 3}])", "not a JSON object"},
      {"a bare number", "3", "not a JSON object"},
      {"over the cap", R"({"count": 3, "title": ")" + std::string(200, 'x') + R"("})", "over the cap of 100",
       100},
      {"deeply nested", std::string(50000, '[') + std::string(50000, ']'), "not a JSON object"},
      {"invalid UTF-8", "{\"title\": \"\xff\xfe\"}", "not valid JSON"},
      // The parser's message quotes what it read; a long bad string must not flood the log.
      {"long bad string", "{\"title\": \"" + std::string(100000, 'x') + "\xff\"}", "...)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::LogCapture log;
    Config config;
    // 42 is neither the default 7, nor the 3 in the documents, nor a cleared 0, so any write to
    // count would show.
    config.count = 42;
    // Fill is the variant that clears, which makes it the stricter test: the refusal has to come
    // before the first field is touched.
    EXPECT_FALSE(JsonRecord::Fill(c.document, config, {.source = "doc", .maxBytes = c.maxBytes}));
    EXPECT_EQ(config.count, 42);
    EXPECT_EQ(config.title, "default");
    EXPECT_EQ(log.count("doc: "), 1);
    EXPECT_TRUE(log.contains(c.logged));
    EXPECT_TRUE(log.contains("using the defaults"));
  }
}

}  // namespace
}  // namespace rp
