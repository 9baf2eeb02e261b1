// A result as a table row and as a JSON line: the fields in their places,
// empty (or null) where a result has none, and values that would break the
// line (a file name can be any bytes) escaped.
#include <gtest/gtest.h>

#include <string>

#include "app/solve/json_lines.h"
#include "app/solve/result_table.h"

namespace {

SolvedFile solvedSample() {
  SolvedFile result;
  result.file = "a.txt";
  result.equations = {"30J1 - 10J2 =  5;", " - 10J1 + 40J2 - 20J3 =  0;", " - 20J2 + 50J3 = -3;"};
  result.solved = true;
  result.currents = {"0.17", "0.02", "-0.05"};
  result.preciseCurrents = {"0.172093023255", "0.0162790697675", "-0.0534883720929"};
  return result;
}

SolvedFile stoppedAtTheReads(const std::string& file, const std::string& explanation) {
  SolvedFile result;
  result.file = file;
  result.errorCode = 2;
  result.explanation = explanation;
  return result;
}

TEST(ResultFormats, PutEachFieldInItsPlace) {
  const SolvedFile solved = solvedSample();
  EXPECT_EQ(resultTableRow(solved),
            "a.txt\t30J1 - 10J2 =  5;\t - 10J1 + 40J2 - 20J3 =  0;\t - 20J2 + 50J3 = -3;\t0.17\t0.02\t-0.05\t"
            "0.172093023255\t0.0162790697675\t-0.0534883720929\t\t\n");
  EXPECT_EQ(jsonLine(solved),
            R"({"file":"a.txt","equations":["30J1 - 10J2 =  5;"," - 10J1 + 40J2 - 20J3 =  0;"," - 20J2 + 50J3 = -3;"],)"
            R"("currents":["0.17","0.02","-0.05"],"currents_precise":["0.172093023255","0.0162790697675",)"
            R"("-0.0534883720929"],"error":null,"explanation":null})"
            "\n");

  SolvedFile noSolution = solvedSample();
  noSolution.solved = false;
  noSolution.currents = noSolution.preciseCurrents = {};
  noSolution.errorCode = 200;
  noSolution.explanation = "no unique solution";
  EXPECT_EQ(resultTableRow(noSolution),
            "a.txt\t30J1 - 10J2 =  5;\t - 10J1 + 40J2 - 20J3 =  0;\t - 20J2 + 50J3 = -3;\t\t\t\t\t\t\t200\t"
            "no unique solution\n");
  EXPECT_EQ(jsonLine(stoppedAtTheReads("b.txt", "b.txt was not found in /x")),
            R"({"file":"b.txt","equations":[],"currents":null,"currents_precise":null,"error":2,)"
            R"("explanation":"b.txt was not found in /x"})"
            "\n");
}

TEST(ResultFormats, EscapeWhatWouldBreakTheLine) {
  const std::string name = "t\tn\nr\rb\\q\"c\x01 \xD0\x9F\xD1\x80\xD0\xB8";
  const SolvedFile stopped = stoppedAtTheReads(name, name + " was not found");
  const std::string inTable = "t\\tn\\nr\\rb\\\\q\"c\x01 \xD0\x9F\xD1\x80\xD0\xB8";
  EXPECT_EQ(resultTableRow(stopped), inTable + "\t\t\t\t\t\t\t\t\t\t2\t" + inTable + " was not found\n");
  const std::string inJson = "t\\tn\\nr\\rb\\\\q\\\"c\\u0001 \xD0\x9F\xD1\x80\xD0\xB8";
  EXPECT_EQ(jsonLine(stopped), "{\"file\":\"" + inJson +
                                   "\",\"equations\":[],\"currents\":null,\"currents_precise\":null,\"error\":2,"
                                   "\"explanation\":\"" + inJson + " was not found\"}\n");
}

// JSON must be UTF-8: each byte or broken sequence that is no character
// becomes U+FFFD; the table keeps the bytes as they are.
TEST(ResultFormats, JsonReplacesWhatIsNoUtf8) {
  const std::string replacement = "\xEF\xBF\xBD";
  const struct {
    std::string name;
    std::string inJson;
  } cases[] = {
      {"a\xFF" "b", "a" + replacement + "b"},
      {"\xC0\xAF", replacement + replacement},    // an overlong slash: two bytes, neither a character
      {"\xED\xA0\x80z", replacement + "z"},       // a surrogate
      {"\xD0" "a", replacement + "a"},             // a sequence cut short by a new character
      {"end\xD0", "end" + replacement},             // and by the end of the text
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // four bytes, a character
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.name));
    const SolvedFile stopped = stoppedAtTheReads(c.name, "");
    EXPECT_TRUE(jsonLine(stopped).starts_with("{\"file\":\"" + c.inJson + "\",")) << jsonLine(stopped);
    EXPECT_TRUE(resultTableRow(stopped).starts_with(c.name + "\t"));
  }
}

}  // namespace
