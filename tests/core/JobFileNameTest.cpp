/*
 * Checks how a job's underscore-separated file name is built from JobNameFields, checked for
 * length, and read back field by field, both by separate readers and by ReadJobFileName as one
 * whole reading. The example name kRosa and the fields that produce it anchor most cases.
 * Table-driven tests pair each name with one expected value per reader or per Reading field, so a
 * failure names both the case and the field. Further tests pin the date and time parsers, the
 * rebuilding of a name with a later start, the calendar arithmetic behind it, seconds since 1970
 * and the code-page upper-casing of text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/TextCase.h"
#include "workorders/JobCalendar.h"
#include "workorders/JobFileName.h"
#include "support/ScopedTimeZone.h"

using namespace tolv;

namespace {

// Eighteen fields joined by "_": colour changes padded to two digits, stitches to six and pieces
// to three; the start is written as weekday, day, month word and year, then hour and minute.
const std::string kRosa =
    "NOP_1230_850_04_010532_Pecho Izquierdo_3_255_255_255_2_6_Lunes 05 Enero 2009_14 30_024_Turno A_"
    "Club Norte_ROSA.dst";

// The fields that BuildJobFileName must turn into exactly kRosa. No fabric is set here, yet kRosa
// carries 255_255_255, so the test also holds the default fabric to white.
JobNameFields RosaFields() {
  JobNameFields j;
  j.width = 1230;
  j.height = 850;
  j.colorChanges = 4;
  j.stitches = 10532;
  j.placement = "Pecho Izquierdo";
  j.hoop = 3;
  j.machineNumber = 2;
  j.heads = "6";
  // Monday 5 January 2009 at 14:30 becomes "Lunes 05 Enero 2009_14 30" in the name.
  j.start = {2009, 1, 5, 14, 30, 0};
  j.pieces = 24;
  j.operatorName = "Turno A";
  j.client = "Club Norte";
  // Only the base name survives, with its extension lowered: "ROSA.DST" here becomes "ROSA.dst" at
  // the end of kRosa.
  j.designPath = "C:\\Mis Bordados\\ROSA.DST";
  return j;
}

using Reader = std::function<std::string(std::string_view)>;
std::string Num(int v) { return std::to_string(v); }

// Every reader, in field order from the start of the name.
const std::vector<std::pair<const char*, Reader>>& Readers() {
  // Built once, on the first call. The fabric readers return numbers, so Num turns them into text
  // to fit the string-returning Reader type.
  static const std::vector<std::pair<const char*, Reader>> readers = {
      {"status", GetJobStatus},
      {"width", GetJobWidth},
      {"height", GetJobHeight},
      {"colorChanges", GetJobColorChanges},
      {"stitches", GetJobStitches},
      {"placement", GetJobPlacement},
      {"hoop", GetJobHoop},
      {"red", [](std::string_view n) { return Num(GetJobFabricRed(n)); }},
      {"green", [](std::string_view n) { return Num(GetJobFabricGreen(n)); }},
      {"blue", [](std::string_view n) { return Num(GetJobFabricBlue(n)); }},
      {"machine", GetJobMachine},
      {"heads", GetJobHeads},
      {"date", GetJobDate},
      {"time", GetJobTime},
      {"pieces", GetJobPieces},
      {"operator", GetJobOperator},
      {"client", GetJobClient},
      {"design", GetJobDesign},
      {"folder", GetJobFolder},
  };
  return readers;
}

// One name to read, with a label that prefixes every failure message.
struct ReadCase {
  const char* what;
  std::string name;
  std::vector<std::string> expected;  // one per reader, in the order above
};

}  // namespace

// Setting done only swaps the "NOP_" prefix for "RDY_"; the other seventeen fields are the same.
TEST(JobFileName, BuildsTheExampleName) {
  EXPECT_EQ(BuildJobFileName(RosaFields()), kRosa);
  JobNameFields done = RosaFields();
  done.done = true;
  EXPECT_EQ(BuildJobFileName(done).substr(0, 4), "RDY_");
}

// Underscores, slashes and tabs inside text fields become spaces, so the name still splits into
// eighteen fields and reads back well formed.
TEST(JobFileName, KeepsEighteenFieldsWhateverTheTextFieldsHold) {
  JobNameFields j = RosaFields();
  j.client = "Club_Norte";  // a folder made before names were checked
  j.operatorName = "Turno/A";
  j.placement = "Pecho\tIzq";
  std::string name = BuildJobFileName(j);
  EXPECT_TRUE(IsWellFormedJobName(name));
  EXPECT_EQ(GetJobClient(name), "Club Norte");
  EXPECT_EQ(GetJobOperator(name), "Turno A");
  EXPECT_EQ(GetJobPlacement(name), "Pecho Izq");
  EXPECT_EQ(GetJobStatus(name), "NOP");
  j.client = "Peña";
  // Accented letters are not replaced or upper-cased in the client field.
  EXPECT_EQ(GetJobClient(BuildJobFileName(j)), "Peña");  // accents pass as they are
}

// The dialog-sized fields below, plus an 80-character design name, push the name past
// kMaxJobFileNameBytes. An invalid start also counts as a problem, since BuildJobFileName then
// gives an empty name.
TEST(JobFileName, SaysWhenANameIsTooLongForAFile) {
  JobNameFields j = RosaFields();
  EXPECT_EQ(JobFileNameProblem(BuildJobFileName(j)), "");
  // Names the record dialogs allow, accents and all, with a long design name.
  j.client = std::string(20, 'x') + "ñññññññññññññññññññ";
  j.operatorName = "Peña " + std::string(35, 'o');
  j.placement = "Pecho izquierdo, bajo el logotipo del club";
  j.designPath = "C:\\Disenos\\" + std::string(80, 'd') + ".pes";
  std::string name = BuildJobFileName(j);
  // ASSERT stops the test here if the name is short enough, because the message check after it
  // would then prove nothing.
  ASSERT_GT(name.size(), kMaxJobFileNameBytes);
  EXPECT_NE(JobFileNameProblem(name).find("demasiado largo"), std::string::npos);
  j.start.SetStatus(COleDateTime::invalid);
  EXPECT_NE(JobFileNameProblem(BuildJobFileName(j)), "");
}

// Design names always read back upper-cased, while the state prefix is returned as written. An
// empty red field reads as 255, and the folder reader gives the text up to and including the last
// separator of either kind, or " 1" when the name has no "_".
TEST(JobFileName, ReadsEveryFieldBack) {
  const std::vector<ReadCase> cases = {
      {"the example", kRosa,
       {"NOP", "1230", "850", "04", "010532", "Pecho Izquierdo", "3", "255", "255", "255", "2", "6",
        "Lunes 05 Enero 2009", "14 30", "024", "Turno A", "Club Norte", "ROSA.DST", ""}},
      {"the example in its folder", "/data/Mis Bordados 2009/maquinas/2/" + kRosa,
       {"NOP", "1230", "850", "04", "010532", "Pecho Izquierdo", "3", "255", "255", "255", "2", "6",
        "Lunes 05 Enero 2009", "14 30", "024", "Turno A", "Club Norte", "ROSA.DST",
        "/data/Mis Bordados 2009/maquinas/2/"}},
      {"a Windows path", "C:\\Mis Bordados 2009\\maquinas\\2\\" + kRosa,
       {"NOP", "1230", "850", "04", "010532", "Pecho Izquierdo", "3", "255", "255", "255", "2", "6",
        "Lunes 05 Enero 2009", "14 30", "024", "Turno A", "Club Norte", "ROSA.DST",
        "C:\\Mis Bordados 2009\\maquinas\\2\\"}},
      {"two-digit width, machine 12, empty red, done",
       "RDY_85_850_04_010532_Manga_3__0_128_12_4_Martes 06 Enero 2009_00 30_024_Turno A_Club Norte_ROSA.dst",
       {"RDY", "85", "850", "04", "010532", "Manga", "3", "255", "0", "128", "12", "4",
        "Martes 06 Enero 2009", "00 30", "024", "Turno A", "Club Norte", "ROSA.DST", ""}},
      {"an accented state", "ñop_1230_850_04_010532_Pecho_3_255_255_255_2_6_Lunes 05 Enero 2009_14 30_024_Ana_Club_rosa.dst",
       {"ñop", "1230", "850", "04", "010532", "Pecho", "3", "255", "255", "255", "2", "6",
        "Lunes 05 Enero 2009", "14 30", "024", "Ana", "Club", "ROSA.DST", ""}},
      {"lower-case prefix and design",
       "nop_1230_850_04_010532_Pecho_3_255_255_255_2_6_Lunes 05 enero 2009_14 30_024_Ana_Club_rosa.dst",
       {"nop", "1230", "850", "04", "010532", "Pecho", "3", "255", "255", "255", "2", "6",
        "Lunes 05 enero 2009", "14 30", "024", "Ana", "Club", "ROSA.DST", ""}},
      {"accents", "NOP_10_20_01_000100_Espalda_0_1_2_3_1_1_Sabado 10 Enero 2009_09 05_007_José_Peña_ñandú.dst",
       {"NOP", "10", "20", "01", "000100", "Espalda", "0", "1", "2", "3", "1", "1", "Sabado 10 Enero 2009",
        "09 05", "007", "José", "Peña", "ÑANDÚ.DST", ""}},
      {"a client with a \"_\" shifts every field before it",
       "NOP_1230_850_04_010532_Pecho_3_255_255_255_2_6_Lunes 05 Enero 2009_14 30_024_Turno A_Club_Norte_ROSA.dst",
       {"230", "850", "04", "010532", "Pecho", "3", "255", "255", "255", "2", "6", "LUNES 05 ENERO 2009",
        "14 30", "024", "TURNO A", "Club", "Norte", "ROSA.DST", ""}},
      {"no \"_\" at all", "rosa.dst",
       {" 1", " 1", " 1", " 1", "", "", "", "255", "255", "255", "", "", "", "", "", "", "", "ROSA.DST", " 1"}},
      {"exactly three fields", "Ana_Club_rosa.dst",
       {" 1", " 1", " 1", " 1", "", "", "", "255", "255", "255", "", "", "", "", "", "Ana", "Club", "ROSA.DST",
        " 1"}},
      {"exactly fifteen fields: height is empty, width runs out",
       "04_010532_Pecho_3_255_255_255_2_6_Lunes 05 Enero 2009_14 30_024_Ana_Club_rosa.dst",
       {" 1", " 1", "", "04", "010532", "Pecho", "3", "255", "255", "255", "2", "6", "Lunes 05 Enero 2009",
        "14 30", "024", "Ana", "Club", "ROSA.DST", " 1"}},
      {"exactly fourteen fields: colour changes is empty",
       "010532_Pecho_3_255_255_255_2_6_Lunes 05 Enero 2009_14 30_024_Ana_Club_rosa.dst",
       {" 1", " 1", " 1", "", "010532", "Pecho", "3", "255", "255", "255", "2", "6", "Lunes 05 Enero 2009",
        "14 30", "024", "Ana", "Club", "ROSA.DST", " 1"}},
  };
  const auto& readers = Readers();
  for (const ReadCase& c : cases) {
    // A table row with too few or too many values stops here, before it can index past expected.
    ASSERT_EQ(c.expected.size(), readers.size()) << c.what;
    for (size_t i = 0; i < readers.size(); ++i)
      EXPECT_EQ(readers[i].second(c.name), c.expected[i]) << c.what << ": " << readers[i].first;
  }
}

// The month word is matched whatever its case. An unknown word gives month 0 while the day, year
// and weekday still parse, unpadded hour and minute ("7 5") are accepted, and empty text gives
// zeros and an empty weekday.
TEST(JobFileName, ParsesDateAndTime) {
  struct Case {
    std::string date, time;
    int year, month, day;
    std::string weekday;
    int hour, minute;
  } cases[] = {
      {"Lunes 05 Enero 2009", "14 30", 2009, 1, 5, "Lunes", 14, 30},
      {"Martes 06 enero 2009", "00 30", 2009, 1, 6, "Martes", 0, 30},
      {"Jueves 31 Diciembre 2026", "23 59", 2026, 12, 31, "Jueves", 23, 59},
      {"Lunes 05 Brumario 2009", "7 5", 2009, 0, 5, "Lunes", 7, 5},
      {"", "", 0, 0, 0, "", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseJobYear(c.date), c.year) << c.date;
    EXPECT_EQ(ParseJobMonth(c.date), c.month) << c.date;
    EXPECT_EQ(ParseJobDay(c.date), c.day) << c.date;
    EXPECT_EQ(ParseJobWeekday(c.date), c.weekday) << c.date;
    EXPECT_EQ(ParseJobHour(c.time), c.hour) << c.time;
    EXPECT_EQ(ParseJobMinute(c.time), c.minute) << c.time;
  }
}

// Machine numbers of any width go through the name and back, and JobFilePath puts the name in a
// subfolder named after the number.
TEST(JobFileName, CarriesMachinesOfAnyNumber) {
  for (int machine : {1, 9, 10, 12, 123}) {
    JobNameFields j = RosaFields();
    j.machineNumber = machine;
    std::string name = BuildJobFileName(j);
    EXPECT_EQ(GetJobMachineNumber(name), machine);
    EXPECT_EQ(JobFilePath("/d/maquinas", machine, name), "/d/maquinas/" + std::to_string(machine) + "/" + name);
  }
  // A name without fields and a machine field that is not a number ("x2") both give machine 0.
  EXPECT_EQ(GetJobMachineNumber("rosa.dst"), 0);
  EXPECT_EQ(GetJobMachineNumber(
                "NOP_1_1_1_1_P_3_1_1_1_x2_6_Lunes 05 Enero 2009_14 30_024_A_B_R.dst"),
            0);
}

// Keeps the part after the last "\\", "/" or "_", replaces only the last extension with ".dst",
// and adds ".dst" when there is no dot: "logo.v2.exp" becomes "logo.v2.dst".
TEST(JobFileName, TakesTheDesignPartOfAPath) {
  EXPECT_EQ(JobDesignPart("C:\\Disenos\\ROSA.DST"), "ROSA.dst");
  EXPECT_EQ(JobDesignPart("/home/x/NOP_1_2_rosa.pes"), "rosa.dst");
  EXPECT_EQ(JobDesignPart("logo.v2.exp"), "logo.v2.dst");
  EXPECT_EQ(JobDesignPart("nodot"), "nodot.dst");
}

TEST(JobFileName, RebuildsWithANewStart) {
  std::string old = "/d/maquinas/2/NOP_1230_850_04_010532_Pecho Izquierdo_3__255_255_2_6_Lunes 05 Enero "
                    "2009_14 30_024_Turno A_Club Norte_rosa.dst";
  // 23:00 on Monday 5 January plus 90 minutes is 00:30 on Tuesday 6 January, so both the weekday
  // and the date change. The folder is kept, the empty red comes back as 255, and the design is
  // written as the reader returns it, "ROSA.DST".
  auto rebuilt = RebuildJobFileName(old, {2009, 1, 5, 23, 0, 0}, 90);
  ASSERT_TRUE(rebuilt);
  EXPECT_EQ(*rebuilt,
            "/d/maquinas/2/NOP_1230_850_04_010532_Pecho Izquierdo_3_255_255_255_2_6_Martes 06 Enero "
            "2009_00 30_024_Turno A_Club Norte_ROSA.DST");
  EXPECT_TRUE(IsWellFormedJobName(*rebuilt));

  // Names the program cannot read back whole are never renamed.
  EXPECT_FALSE(RebuildJobFileName("rosa.dst", {2009, 1, 5, 23, 0, 0}, 90));
  // Dropping "ROSA.dst" and appending "_Club_Norte_ROSA.dst" gives more than eighteen fields, so
  // the name cannot be read whole.
  EXPECT_FALSE(RebuildJobFileName("/d/" + kRosa.substr(0, kRosa.size() - 8) + "_Club_Norte_ROSA.dst",
                                  {2009, 1, 5, 23, 0, 0}, 90));
  // A lower-case state is not well formed, so this otherwise readable name is refused too.
  EXPECT_FALSE(RebuildJobFileName("nop" + kRosa.substr(3), {2009, 1, 5, 23, 0, 0}, 90));
}

// The calendar fields of a date, to the second: what a job file name carries.
std::string Stamp(const COleDateTime& dt) { return dt.Format("%Y-%m-%d %H:%M:%S"); }

TEST(JobCalendar, AddsMinutesAcrossBoundaries) {
  // 23:50 on New Year's Eve plus 20 minutes rolls over the day, the month and the year at once.
  EXPECT_EQ(Stamp(AddMinutes({2009, 12, 31, 23, 50, 0}, 20)), Stamp({2010, 1, 1, 0, 10, 0}));
  EXPECT_EQ(Stamp(AddMinutes({2024, 2, 28, 23, 0, 0}, 120)), Stamp({2024, 2, 29, 1, 0, 0}));
  EXPECT_EQ(Stamp(AddMinutes({2024, 3, 1, 0, 10, 0}, -20)), Stamp({2024, 2, 29, 23, 50, 0}));
  // 370 days and 5 minutes: 365 days reach 5 January 2027 because 2026 is not a leap year, five
  // more days give the 10th, and the 5 minutes give 08:05.
  EXPECT_EQ(Stamp(AddMinutes({2026, 1, 5, 8, 0, 0}, 370LL * 24 * 60 + 5)), Stamp({2027, 1, 10, 8, 5, 0}));
  EXPECT_EQ(FormatJobDateTime({2009, 1, 5, 14, 30, 0}), "Lunes 05 Enero 2009_14 30_");
  EXPECT_EQ(FormatJobDateText({2009, 1, 5, 14, 30, 0}), "05 Enero 2009");
  EXPECT_EQ(FormatJobTimeText({2009, 1, 5, 9, 5, 0}), "09 05_");
  // Both names come back in Spanish; an invalid date gives empty text instead of a name.
  EXPECT_EQ(JobWeekdayName({2026, 12, 12, 0, 0, 0}), "Sabado");
  EXPECT_EQ(JobMonthName({2026, 12, 12, 0, 0, 0}), "Diciembre");
  COleDateTime invalid;
  invalid.SetStatus(COleDateTime::invalid);
  EXPECT_EQ(FormatJobDateTime(invalid), "");
  EXPECT_EQ(JobWeekdayName(invalid), "");
}

// The shop's clock jumps from 02:00 to 03:00 on the last Sunday of March and back on the last
// Sunday of October; a job moved across either night keeps its calendar time, whatever the
// machine's time zone says.
TEST(JobCalendar, DaylightSavingNightsMoveNothing) {
  // Sets the process time zone for this test only; the expected values show that AddMinutes works
  // on calendar fields, not on local time.
  test::ScopedTimeZone madrid("Europe/Madrid");
  // 02:30 is a local hour that does not exist that night, yet 01:30 plus 60 minutes still gives
  // 02:30.
  EXPECT_EQ(FormatJobDateTime(AddMinutes({2026, 3, 29, 1, 30, 0}, 60)), "Domingo 29 Marzo 2026_02 30_");
  EXPECT_EQ(FormatJobDateTime(AddMinutes({2026, 10, 25, 1, 30, 0}, 24 * 60)), "Lunes 26 Octubre 2026_01 30_");
  std::string old = "NOP_1230_850_04_010532_Pecho_3_255_255_255_2_6_Sabado 28 Marzo 2026_22 00_024_A_B_ROSA.dst";
  // Saturday 22:00 plus six hours is Sunday 04:00, with no hour lost to the change of clock.
  auto rebuilt = RebuildJobFileName(old, {2026, 3, 28, 22, 0, 0}, 6 * 60);
  ASSERT_TRUE(rebuilt);
  EXPECT_EQ(GetJobDate(*rebuilt), "Domingo 29 Marzo 2026");
  EXPECT_EQ(GetJobTime(*rebuilt), "04 00");
}

TEST(JobFileName, RefusesAStartThatIsNoDate) {
  JobNameFields j = RosaFields();
  j.start.SetStatus(COleDateTime::invalid);
  EXPECT_EQ(BuildJobFileName(j), "");
  // 23:00 on 31 December 9999 plus two hours would fall in year 10000, so the rebuild gives
  // nothing.
  EXPECT_FALSE(RebuildJobFileName(kRosa, {9999, 12, 31, 23, 0, 0}, 120));
}

// Dates outside 1970 to 2099 and an invalid month (13) all give 1. The last second of 2099 is
// 4102444799, which does not fit in a signed 32-bit value.
TEST(JobCalendar, CountsSecondsSince1970) {
  EXPECT_EQ(SecondsSince1970(2000, 3, 2, 0, 0, 0), 951955200);
  EXPECT_EQ(SecondsSince1970(2100, 1, 1, 0, 0, 0), 1);
  EXPECT_EQ(SecondsSince1970(1969, 12, 31, 0, 0, 0), 1);
  EXPECT_EQ(SecondsSince1970(1970, 1, 1, 0, 0, 5), 5);
  EXPECT_EQ(SecondsSince1970(2099, 12, 31, 23, 59, 59), 4102444799);
  EXPECT_EQ(SecondsSince1970(COleDateTime(2000, 3, 2, 0, 0, 0)), 951955200);
  EXPECT_EQ(SecondsSince1970(2000, 13, 1, 0, 0, 0), 1);
  EXPECT_TRUE(IsLeapYear(2000));
  // 1900 is divisible by 100 but not by 400, so it is not a leap year; 2000 is divisible by 400,
  // so it is.
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2024));
}

TEST(TextCase, UpperCasesTheCodePagesLetters) {
  EXPECT_EQ(UpperCaseAnsi("rosa ñandú ÿ š œ ž"), "ROSA ÑANDÚ Ÿ Š Œ Ž");
  EXPECT_EQ(UpperCaseAnsi("€ 10 ÷ ß"), "€ 10 ÷ ß");  // no capital in the code page
  EXPECT_EQ(UpperCaseAnsi("日本 a\xC3"), "日本 A\xC3");  // other text and stray bytes pass through
  EXPECT_EQ(CompareIgnoringCaseAnsi("peña", "PEÑA"), 0);
  EXPECT_LT(CompareIgnoringCaseAnsi("alfa", "Beta"), 0);
  EXPECT_LT(CompareIgnoringCaseAnsi("œuvre", "ábaco"), 0);  // the code page's order: 0x8C < 0xC1
  EXPECT_EQ(Utf8CharacterCount("Peña"), 4u);
  // The count is in characters, not bytes, so "Peñ" keeps the two-byte "ñ" whole.
  EXPECT_EQ(Utf8Prefix("Peña", 3), "Peñ");
  EXPECT_EQ(Utf8Prefix("ab", 5), "ab");
}

namespace {

// What ReadJobFileName gives for a name, field by field.
struct Reading {
  std::string state;
  bool wellFormed;
  int width, height, colorChanges, stitches;
  std::string placement;
  int hoop;
  // Red, green and blue packed into a single COLORREF, so one compare covers all three fields.
  COLORREF fabric;
  int machine;
  std::string heads;
  std::string start;  // "%Y-%m-%d %H:%M", or "none" when it does not read
  int pieces;
  std::string operatorName, client, design;
};

// Copies ReadJobFileName's result into a Reading, writing the start to the minute only when
// StartReads says the date and time parsed.
Reading Read(std::string_view name) {
  const JobNameReading r = ReadJobFileName(name);
  return {r.state, r.wellFormed, r.width, r.height, r.colorChanges, r.stitches, r.placement, r.hoop, r.fabric,
          r.machineNumber, r.heads, r.StartReads() ? r.start.Format("%Y-%m-%d %H:%M") : "none", r.pieces,
          r.operatorName, r.client, r.designPath};
}

// Compares every field through std::tie, so EXPECT_EQ can compare whole readings.
bool operator==(const Reading& a, const Reading& b) {
  return std::tie(a.state, a.wellFormed, a.width, a.height, a.colorChanges, a.stitches, a.placement, a.hoop,
                  a.fabric, a.machine, a.heads, a.start, a.pieces, a.operatorName, a.client, a.design) ==
         std::tie(b.state, b.wellFormed, b.width, b.height, b.colorChanges, b.stitches, b.placement, b.hoop,
                  b.fabric, b.machine, b.heads, b.start, b.pieces, b.operatorName, b.client, b.design);
}

// Lets gtest print both readings when they differ, with the fabric in hex and the text fields in
// brackets so empty values show.
std::ostream& operator<<(std::ostream& out, const Reading& r) {
  return out << r.state << (r.wellFormed ? " well-formed" : " not well-formed") << " w" << r.width << " h"
             << r.height << " c" << r.colorChanges << " s" << r.stitches << " [" << r.placement << "] hoop "
             << r.hoop << " fabric " << std::hex << r.fabric << std::dec << " machine " << r.machine << " heads ["
             << r.heads << "] " << r.start << " pieces " << r.pieces << " [" << r.operatorName << "] ["
             << r.client << "] " << r.design;
}

}  // namespace

// The one reading of a job file name that the pending list, the planner, the queues and the work
// order all take, with the fallbacks of the name's readers.
TEST(JobFileName, ReadsANameWholeWithItsFallbacks) {
  // Cases compare every field with EXPECT_EQ against these fallbacks. Pieces "000" reads as 1,
  // fabric values outside 0 to 255 are clamped, and longer numbers keep only their column's
  // leading digits ("1234" gives 12, "12345678" gives 123456). An extra "_" leaves the name not
  // well formed, and text in a number field reads as that field's fallback.
  const COLORREF white = MakeRgb(255, 255, 255);
  const Reading rosa{"NOP", true, 1230, 850, 4, 10532, "Pecho Izquierdo", 3, white, 2, "6", "2009-01-05 14:30",
                     24, "Turno A", "Club Norte", "ROSA.DST"};
  struct Case {
    const char* what;
    std::string name;
    Reading expected;
  } cases[] = {
      {"the example", kRosa, rosa},
      {"the example in its folder", "/data/Mis Bordados 2009/maquinas/2/" + kRosa, rosa},
      {"a Windows path", "C:\\Mis Bordados 2009\\maquinas\\2\\" + kRosa, rosa},
      {"two digits of width, done, an empty red, machine 12",
       "RDY_85_850_04_010532_Manga_3__0_128_12_4_Martes 06 Enero 2009_00 30_024_Turno A_Club Norte_ROSA.dst",
       {"RDY", true, 85, 850, 4, 10532, "Manga", 3, MakeRgb(255, 0, 128), 12, "4", "2009-01-06 00:30", 24,
        "Turno A", "Club Norte", "ROSA.DST"}},
      {"no pieces, heads or stitches, and fabric out of range",
       "NOP_10_20_01_000000_Espalda_0_300_-4_7_1_0_Sabado 10 Enero 2009_09 05_000_José_Peña_ñandú.dst",
       {"NOP", true, 10, 20, 1, 0, "Espalda", 0, MakeRgb(255, 0, 7), 1, "0", "2009-01-10 09:05", 1, "José",
        "Peña", "ÑANDÚ.DST"}},
      {"long numbers cut to their columns",
       "NOP_10_20_1234_12345678_Espalda_0_1_2_3_1_1_Sabado 10 Enero 2009_09 05_007_A_B_x.dst",
       {"NOP", true, 10, 20, 12, 123456, "Espalda", 0, MakeRgb(1, 2, 3), 1, "1", "2009-01-10 09:05", 7, "A", "B",
        "X.DST"}},
      {"a machine field that is no number",
       "NOP_1_1_1_1_P_3_1_1_1_x2_6_Lunes 05 Enero 2009_14 30_024_A_B_R.dst",
       {"NOP", true, 1, 1, 1, 1, "P", 3, MakeRgb(1, 1, 1), 0, "6", "2009-01-05 14:30", 24, "A", "B", "R.DST"}},
      {"a month word that is no month",
       "NOP_1_1_1_1_P_3_1_1_1_1_6_Lunes 05 Brumario 2009_14 30_024_A_B_R.dst",
       {"NOP", true, 1, 1, 1, 1, "P", 3, MakeRgb(1, 1, 1), 1, "6", "none", 24, "A", "B", "R.DST"}},
      {"a month in lower case, and a state in lower case",
       "nop_1_1_1_1_P_3_1_1_1_1_6_Lunes 05 enero 2009_14 30_024_A_B_R.dst",
       {"nop", false, 1, 1, 1, 1, "P", 3, MakeRgb(1, 1, 1), 1, "6", "2009-01-05 14:30", 24, "A", "B", "R.DST"}},
      {"a client with a \"_\" shifts every field before it",
       "NOP_1230_850_04_010532_Pecho_3_255_255_255_2_6_Lunes 05 Enero 2009_14 30_024_Turno A_Club_Norte_ROSA.dst",
       {"230", false, 850, 4, 1, 0, "3", 255, MakeRgb(255, 255, 2), 6, "LUNES 05 ENERO 2009", "none", 1, "Club",
        "Norte", "ROSA.DST"}},
      {"exactly three fields", "Ana_Club_rosa.dst",
       {" 1", false, 1, 1, 1, 0, "", 0, white, 0, "", "none", 1, "Ana", "Club", "ROSA.DST"}},
      {"no \"_\" at all", "rosa.dst",
       {" 1", false, 1, 1, 1, 0, "", 0, white, 0, "", "none", 1, "", "", "ROSA.DST"}},
  };
  // Each case is labelled by its what text, so a failure shows which name was read wrongly.
  for (const Case& c : cases) EXPECT_EQ(Read(c.name), c.expected) << c.what;
}
