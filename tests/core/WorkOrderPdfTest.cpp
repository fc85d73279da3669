// A work order written as PDF with no display, looked at the way a person would: as a picture
// (pdftoppm) and as text (pdftotext).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/FileAccess.h"
#include "support/PdfPicture.h"
#include "support/TempRoot.h"
#include "workorders/JobFileName.h"
#include "workorders/WorkOrderPdf.h"

using namespace tolv;
using tolv::testing::SamplePath;
using tolv::testing::TempRoot;

using Picture = tolv::testing::PdfPicture;
using tolv::testing::ShellOutput;

TEST(WorkOrderPdf, OnePageWithTheDesignInsideTheFrameAndItsTexts) {
  TempRoot root;
  JobNameFields fields;
  fields.designPath = "Star.DST";
  fields.start = COleDateTime(2026, 1, 5, 7, 0, 0);
  const std::string job = root / BuildJobFileName(fields);
  ASSERT_TRUE(CopyFileSafely(SamplePath("star/Star.DST"), job));

  WorkOrderSheetData data;
  data.company = {"Bordados 100%", "Av. Principal 12", "Local 3", "555-1234", "taller@example.com",
                  "www.example.com", ""};
  data.client = "Club Norte";
  data.operatorName = "Ana";
  data.placement = "Camisa";
  data.pieces = 25;
  data.stitches = 9000;
  data.colorChanges = 2;
  data.machineIndex = 0;
  data.heads = "4";
  data.fabric = MakeRgb(30, 60, 200);
  data.printedHoop = HoopChoice{8, 1, 1500, 1500};
  data.date = "05/01/2026";
  data.time = "07:04:09.";
  ThreadLookup threads = [](COLORREF c) { return ThreadMatch{c, "Rojo Vivo", "1147"}; };

  const std::string pdf = root / "orden.pdf";
  std::string error;
  ASSERT_TRUE(SaveWorkOrderPdf(pdf, job, data, threads, error)) << error;

  EXPECT_EQ(ShellOutput("pdfinfo '" + pdf + "' | grep '^Pages:' | tr -s ' '"), "Pages: 1\n");

  const std::string text = ShellOutput("pdftotext -layout '" + pdf + "' -");
  for (const char* expected :
       {"Bordados 100%", "ORDEN DE TRABAJO", "MAQUINA: 1", "05/01/2026", "Cliente: Club Norte",
        "Tiempo estimado: 0 dias 1 horas 24 min", "Nombre: STAR.DST", "Rojo Vivo", "1147",
        "Bastidor Circular de 15.00 cm de diametro"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

  // The page as a picture: the design is drawn inside the design area of the frame (columns 2 to
  // 8, rows 1.5 to 7.5, a quarter inch further right on letter paper), not around it.
  constexpr int kDpi = 50;
  Picture page;
  ASSERT_TRUE(page.Render(pdf, root / "page", kDpi));
  EXPECT_EQ(page.width, static_cast<int>(8.5 * kDpi));
  const int inside = page.Coloured(2.25 + 0.1, 1.6, 8.25 - 0.1, 7.4, kDpi);
  EXPECT_GT(inside, 200);
  const int outsideRight = page.Coloured(8.3, 1.5, 8.5, 10.5, kDpi);
  const int belowData = page.Coloured(0, 10.55, 8.5, 11, kDpi);
  EXPECT_EQ(outsideRight, 0);
  EXPECT_EQ(belowData, 0);

  // Kept for a person to look at.
  std::filesystem::create_directories(std::string(TOLVARINE_SOURCE_DIR) + "/build/artifacts");
  ShellOutput("pdftoppm -r 100 -png -singlefile '" + pdf + "' '" + TOLVARINE_SOURCE_DIR +
      "/build/artifacts/work-order'");
  EXPECT_TRUE(FileExists(std::string(TOLVARINE_SOURCE_DIR) + "/build/artifacts/work-order.png"));
}

TEST(WorkOrderPdf, AFileThatCannotBeWrittenIsSaid) {
  std::string error;
  EXPECT_FALSE(SaveWorkOrderPdf("/nonexistent-folder/orden.pdf", "", WorkOrderSheetData{}, {}, error));
  EXPECT_EQ(error.rfind("Error saving: /nonexistent-folder/orden.pdf", 0), 0u) << error;
}

TEST(WorkOrderPdf, TheLogoStoredAsADrivePathPrintsInItsPlace) {
  TempRoot root;  // stands for "C:\"
  // A red logo of 3000 x 2000 pixels, 24 bits each: printed in its inch, not at its own size.
  const int width = 3000, height = 2000;
  const uint32_t rowBytes = width * 3, bitsAt = 54;
  std::vector<uint8_t> bmp{'B', 'M'};
  auto le = [&bmp](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  le(bitsAt + rowBytes * height, 4), le(0, 4), le(bitsAt, 4);
  le(40, 4), le(width, 4), le(height, 4), le(1, 2), le(24, 2);
  for (int i = 0; i < 6; ++i) le(0, 4);
  for (uint32_t i = 0; i < rowBytes * height; ++i) bmp.push_back(i % 3 == 2 ? 255 : 0);
  ASSERT_TRUE(MakeDirectories(root / "Empresa"));
  ASSERT_TRUE(WriteFileAtomic(root / "Empresa/Logo.bmp", std::span<const uint8_t>(bmp)));

  WorkOrderSheetData data;
  data.company.name = "Bordados";
  data.company.logo = "C:\\Empresa\\Logo.bmp";
  const std::string pdf = root / "logo.pdf";
  std::string error;
  ASSERT_TRUE(SaveWorkOrderPdf(pdf, "", data, {}, error)) << error;
  constexpr int kDpi = 50;
  Picture page;
  ASSERT_TRUE(page.Render(pdf, root / "logo", kDpi));
  // The logo's inch (columns 6.5 to 7.5, rows 0.4 to 1.4, a quarter inch further right) is red.
  EXPECT_GT(page.Coloured(6.75 + 0.1, 0.5, 7.75 - 0.1, 1.3, kDpi), 0.8 * 0.8 * kDpi * kDpi * 0.9);
  EXPECT_EQ(page.Coloured(0, 1.5, 8.5, 11, kDpi), 0);
}
