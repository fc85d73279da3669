#include <gtest/gtest.h>

#include "designs/EmbroideryDesign.h"
#include "planner/Appointment.h"
#include "support/RecordingPageDrawer.h"
#include "support/TestDesigns.h"
#include "workorders/JobChart.h"
#include "workorders/PreviewContent.h"

using namespace tolv;
using tolv::testing::CRecordingPageDrawer;
using tolv::testing::DrawnShape;
using tolv::testing::FillDesign;
using tolv::testing::Record;
using tolv::testing::ZigZag;

namespace {

// A job whose design has `colours` colours of 40 stitches each.
std::unique_ptr<PreviewJob> JobWithColours(int colours) {
  CBCGPAppointmentDemo job;
  std::vector<Record> records;
  for (int c = 0; c < colours; ++c) {
    if (c > 0) records.push_back({0, 0, kFlagRecord | kFlagColorChange});
    auto zig = ZigZag(40, 20, 15);
    records.insert(records.end(), zig.begin(), zig.end());
  }
  FillDesign(job.m_Design, records);
  for (int c = 0; c < colours; ++c) {
    job.m_Design.m_colors[static_cast<size_t>(c)] = MakeRgb(40 * c, 200, 10);
    job.m_Design.m_adBlockLength[static_cast<size_t>(c)] = 12345;  // 1.2345 m
  }
  job.SetFabricColor(MakeRgb(0, 0, 255));
  job.SetPieces(3);
  job.SetStitches(10000);
  job.SetPlacement("Gorra 100%");
  job.SetClient("Club %s");
  job.SetOperator("Ana");
  job.SetMachine(2);
  job.SetColors(colours);
  job.SetHours(1);
  job.SetMinutes(5);
  job.SetWidth(1234);
  job.SetHeight(987);
  job.SetJobFile("C:\\Mis Bordados 2026\\Maquinas\\2\\NOP_x_rosa.dst");
  return MakePreviewJob(job);
}

PreviewValues Values() {
  PreviewValues v;
  v.currentMachine = "2";
  v.stitchPrice = 0.1;  // "Precio Puntada" 100
  v.threadCost = 5;
  v.threads = [](COLORREF c) { return ThreadMatch{c, "Verde Limon Claro Brillante", "1049"}; };
  return v;
}

}  // namespace

TEST(PreviewContent, CostsTimesAndDataOfTheJob) {
  auto job = JobWithColours(5);
  const auto texts = PreviewJobTexts(*job, Values());
  auto at = [&](int x, int y) {
    for (const PreviewText& t : texts)
      if (t.x == x && t.y == y) return t.text;
    return std::string("(none)");
  };
  EXPECT_EQ(at(300, 220), "Precio Total: 3.00 US$");  // 3 x 10000 stitches at 0.1 a thousand
  EXPECT_EQ(at(10, 130), "10000 Puntadas");
  EXPECT_EQ(at(10, 140), "03 Gorra 100%");
  EXPECT_EQ(at(10, 200), "Maquina:   02");
  EXPECT_EQ(at(10, 220), "Cliente:    Club %s");
  EXPECT_EQ(at(10, 230), "18.52 metros");  // 3 pieces x 5 x 1.2345 m
  EXPECT_EQ(at(10, 240), "Alto  : 98 mm");
  EXPECT_EQ(at(10, 250), "Ancho: 123 mm");
  EXPECT_EQ(at(160, 200), "00 Dias");
  EXPECT_EQ(at(160, 210), "01 Horas");
  EXPECT_EQ(at(160, 240), "Costo hilo: 0.0050 US$/metro");
  EXPECT_EQ(at(160, 250), "Precio Puntada: 0.0001 US$");
  EXPECT_EQ(at(300, 210), "Gasto en hilo: 0.0926 US$");
  EXPECT_EQ(PreviewCaption(Values(), *job), "Preview area... Maquina: 2  Trabajo: ROSA.DST");
}

TEST(PreviewContent, MetresRowFramesEveryColour) {
  auto job = JobWithColours(5);
  CRecordingPageDrawer drawer;
  DrawPreviewPane(drawer, 600, job.get(), Values());
  bool frame = false;
  for (const DrawnShape& s : drawer.Shapes(DrawnShape::kRectangle))
    frame |= s.pen && s.rect == PageRect{80, 166, 285, 187};
  EXPECT_TRUE(frame);
  ASSERT_NE(drawer.Find("metros/pieza"), nullptr);
  EXPECT_EQ(drawer.Find("metros/pieza")->x, 290);
  EXPECT_EQ(drawer.Find("1.23")->y, 171);
  // The design on its fabric square.
  bool fabric = false;
  for (const DrawnShape& s : drawer.Shapes(DrawnShape::kRectangle))
    fabric |= s.fill == MakeRgb(0, 0, 255) && s.rect == PageRect{0, 31, 73, 104};
  EXPECT_TRUE(fabric);
  auto images = drawer.Shapes(DrawnShape::kImage);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].rect, (PageRect{5, 36, 68, 99}));
  EXPECT_GT(images[0].opaquePixels, 50);
}

TEST(PreviewContent, NoJobPaintsOnlyTheBand) {
  CRecordingPageDrawer drawer;
  DrawPreviewPane(drawer, 600, nullptr, Values());
  ASSERT_EQ(drawer.shapes.size(), 1u);
  EXPECT_EQ(drawer.shapes[0].rect, (PageRect{0, 0, 600, 20}));
  EXPECT_TRUE(drawer.texts.empty());
}

TEST(PreviewContent, ALongCaptionEndsWithAnEllipsis) {
  auto job = JobWithColours(1);
  CRecordingPageDrawer drawer;
  DrawPreviewPane(drawer, 200, job.get(), Values());
  const std::string caption = drawer.texts.at(0).text;
  EXPECT_EQ(caption.substr(caption.size() - 3), "...");
  EXPECT_LE(drawer.MeasureText(caption, drawer.texts[0].font).width, 200 - 28);
  // A design without colour changes still gets one column.
  EXPECT_NE(drawer.Find("metros/pieza"), nullptr);
  EXPECT_EQ(drawer.Find("metros/pieza")->x, 85 + 40 + 5);
}

TEST(PreviewContent, PlannerRowKeepsThePaneBetween116And274Pixels) {
  struct Case {
    int splitter, pane;
    std::optional<int> planner;
  } cases[] = {
      {500, 100, 384}, {500, 116, std::nullopt}, {500, 200, std::nullopt},
      {500, 274, std::nullopt}, {500, 300, 226}, {100, 50, 32}, {200, 400, 32},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PreviewPlannerRowHeight(c.splitter, c.pane), c.planner) << c.splitter << " " << c.pane;
}

TEST(JobChart, ThreadNamesOnUpToThreeLines) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(ThreadNameLines("Rojo"), (Lines{"rojo"}));
  EXPECT_EQ(ThreadNameLines("ROJO VIVO"), (Lines{"rojo", "vivo"}));
  EXPECT_EQ(ThreadNameLines("Verde Limon Claro Brillante"), (Lines{"verde limon", "claro", "brillante"}));
  EXPECT_EQ(ThreadNameLines("ÁMBAR Ñu"), (Lines{"ámbar", "ñu"}));
}

TEST(JobChart, OneColumnPerColourFortyPixelsApart) {
  auto job = JobWithColours(3);
  CRecordingPageDrawer drawer;
  CJobChartPainter chart(drawer, Values().threads);
  EXPECT_EQ(chart.DrawThreadChart(85, 16, *job->design), 85 + 120);
  for (int i = 0; i < 3; ++i) {
    const auto* number = drawer.Find(std::to_string(i + 1));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->x, 85 + 40 * i + 8);
    EXPECT_EQ(number->y, 26);
  }
  // "verde limon" at y + 100, "claro" at y + 111, "brillante" at y + 122; the code at y + 88.
  EXPECT_EQ(drawer.Find("claro")->y, 16 + 111);
  EXPECT_EQ(drawer.Find("1049")->y, 16 + 88);
  EXPECT_EQ(drawer.Find("1049")->font.pixelHeight, 14);
}
