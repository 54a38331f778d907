/*
 * Checks that ExchangeReport tallies each kind with its first five names, shows each note once
 * without a count, and writes names as UTF-8 cut at 60 characters.
 */
#include "therion/exchange_report.h"

#include <gtest/gtest.h>

TEST(ExchangeReport, CountsEachKindAndShowsTheFirstNames) {
    ExchangeReport r;
    EXPECT_TRUE(r.empty());
    EXPECT_EQ(r.text("intro"), "");
    for (int i = 1; i <= 7; ++i) r.add("stations not placed", "s" + std::to_string(i));
    r.add("lines of data diving left out");
    r.add("stations not placed");
    r.note("so the plan differs");  // shown once, without a count
    r.note("so the plan differs");
    EXPECT_EQ(r.count("stations not placed"), 8);
    EXPECT_EQ(r.text("Read with changes:"),
              "Read with changes:\n- stations not placed: 8 (s1, s2, s3, s4, s5, ...)\n"
              "- lines of data diving left out: 1\n- so the plan differs");
}

TEST(ExchangeReport, ANameIsShownAsTextAndCutBetweenCharacters) {
    ExchangeReport r;
    r.add("k", std::string("H\xf6hle"));         // Latin-1 byte
    // 59 single-byte characters plus a two-byte one make 60, so the cut keeps both bytes whole and
    // drops the "b".
    r.add("k", std::string(59, 'a') + "\xc3\xa4" "b");  // the 60th character is two bytes
    EXPECT_EQ(r.text("i"), "i\n- k: 2 (H\xc3\xb6hle, " + std::string(59, 'a') + "\xc3\xa4...)");
}
