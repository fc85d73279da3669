#include <gtest/gtest.h>

#include "planner/LocaleTime.h"

using namespace tolv;

// The settings come from the C library's own words for each locale, so these tests hold on any
// machine whatever its locale.
TEST(LocaleTime, ReadsTheClockFromTheLibraryFormats) {
  struct Case {
    const char* tfmt;
    const char* ampm;
    const char* am;
    const char* pm;
    bool clock24, leadingZero, markerBefore;
    const char* separator;
  } cases[] = {
      {"%H:%M:%S", "%I:%M:%S %p", "AM", "PM", true, true, false, ":"},        // C
      {"%r", "%I:%M:%S %p", "AM", "PM", false, true, false, ":"},             // en_US
      {"%T", "", "", "", true, true, false, ":"},                             // es_ES, de_DE
      {"%H.%M.%S", "", "", "", true, true, false, "."},                       // fi_FI
      {"%p %I시 %M분 %S초", "%p %I시 %M분 %S초", "오전", "오후", false, true, true, "시 "},  // ko_KR
      {"%l:%M:%S %p", "", "am", "pm", false, false, false, ":"},
      {"%-I:%M %p", "", "a. m.", "p. m.", false, false, false, ":"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tfmt);
    LocaleTimeSettings s = ParseLocaleTimeSettings(c.tfmt, c.ampm, c.am, c.pm);
    EXPECT_EQ(s.b24Hour, c.clock24);
    EXPECT_EQ(s.bLeadingZero, c.leadingZero);
    EXPECT_EQ(s.bMarkerBefore, c.markerBefore);
    EXPECT_EQ(s.strSeparator, c.separator);
    EXPECT_EQ(s.strAm, c.am);
    EXPECT_EQ(s.strPm, c.pm);
  }
}

TEST(LocaleTime, BuildsPicturesFromTheSettings) {
  LocaleTimeSettings twelve;
  twelve.b24Hour = false;
  LocaleTimeSettings twelveBefore = twelve;
  twelveBefore.bMarkerBefore = true;
  LocaleTimeSettings dotNoZero;
  dotNoZero.bLeadingZero = false;
  dotNoZero.strSeparator = ".";
  LocaleTimeSettings noDesignators = twelve;
  noDesignators.strAm = noDesignators.strPm = "";

  const COleDateTime evening(2026, 4, 1, 21, 5, 9), morning(2026, 4, 1, 0, 7, 0);
  struct Case {
    const LocaleTimeSettings* locale;
    const COleDateTime* time;
    int flags;
    const char* picture;
    const char* text;
  } cases[] = {
      {&twelve, &evening, kTimeNoSeconds, "hh':'mm'PM'", "09:05PM"},
      {&twelve, &evening, 0, "hh':'mm':'ss'PM'", "09:05:09PM"},
      {&twelve, &morning, kTimeNoSeconds, "hh':'mm'AM'", "12:07AM"},
      {&twelveBefore, &evening, kTimeNoSeconds, "'PM'hh':'mm", "PM09:05"},
      {&twelve, &evening, kTimeNoSeconds | kTimeForce24Hour, "HH':'mm", "21:05"},
      {&twelve, &evening, kTimeNoMinutesOrSeconds, "hh'PM'", "09PM"},
      {&noDesignators, &evening, kTimeNoSeconds, "hh':'mm", "09:05"},
      {&dotNoZero, &morning, kTimeNoSeconds, "H'.'mm", "0.07"},
      {&dotNoZero, &evening, kTimeNoSeconds | kTimeForceMarker, "H'.'mm'PM'", "21.05PM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    EXPECT_EQ(BuildTimePicture(*c.time, c.flags, *c.locale), c.picture);
    EXPECT_EQ(FormatLocaleTime(*c.time, c.flags, false, *c.locale), c.text);
  }
}

TEST(LocaleTime, PicturesQuoteTheirText) {
  LocaleTimeSettings s;
  COleDateTime t(2026, 4, 1, 8, 3, 4);
  EXPECT_EQ(FormatTimePicture(t, "H'h'm 'it''s' tt t", s), "8h3 it's AM A");
  LocaleTimeSettings quote;
  quote.strSeparator = "'";
  EXPECT_EQ(FormatLocaleTime(t, kTimeNoSeconds, false, quote), "08'03");
  EXPECT_EQ(FormatTimePicture(COleDateTime(2026, 2, 30, 0, 0, 0), "HH", s), "");
}

TEST(LocaleTime, TheLocaleDefaultDropsTheMarkerOnFlag4) {
  LocaleTimeSettings twelve;
  twelve.b24Hour = false;
  COleDateTime t(2026, 4, 1, 13, 30, 0);
  EXPECT_EQ(FormatLocaleTime(t, kTimeNoSeconds, true, twelve), "01:30PM");
  EXPECT_EQ(FormatLocaleTime(t, kTimeNoSeconds | kTimeForceMarker, true, twelve), "01:30");
}
