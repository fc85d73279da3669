#include "workorders/PreviewContent.h"

#include <algorithm>

#include "designs/DesignBuffers.h"
#include "designs/EmbroideryDesign.h"
#include "planner/Appointment.h"
#include "workorders/JobChart.h"
#include "workorders/JobFileName.h"
#include "workorders/NumberText.h"

namespace tolv {

namespace {

PageFont Font(int pixels) {
  PageFont font;
  font.face = kPreviewFontFace;
  font.pixelHeight = pixels;
  return font;
}

// The text cut to `width` with "..." at its end when it is wider.
std::string Ellipsized(IPageDrawer& drawer, const std::string& text, const PageFont& font, int width) {
  if (drawer.MeasureText(text, font).width <= width) return text;
  std::string cut = text;
  while (!cut.empty()) {
    cut.pop_back();
    while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) cut.pop_back();
    if (!cut.empty() && static_cast<unsigned char>(cut.back()) >= 0xC0) cut.pop_back();
    if (drawer.MeasureText(cut + "...", font).width <= width) return cut + "...";
  }
  return "";
}

}  // namespace

PreviewJob::PreviewJob() : design(std::make_unique<CEmbroideryDesign>()) {}
PreviewJob::~PreviewJob() = default;

std::unique_ptr<PreviewJob> MakePreviewJob(const CBCGPAppointment2& a) {
  auto job = std::make_unique<PreviewJob>();
  job->design->CopyFrom(a.m_Design);
  job->design->CalcExtents();  // the copy takes the records, not their extents
  job->fabric = a.GetFabricColor();
  job->placement = a.GetPlacement();
  job->client = a.GetClient();
  job->operatorName = a.GetOperator();
  job->jobFile = a.GetJobFile();
  job->pieces = a.GetPieces();
  job->stitches = a.GetStitches();
  job->machineNumber = a.GetMachine();
  job->colours = a.GetColors();
  job->days = a.GetDays();
  job->hours = a.GetHours();
  job->minutes = a.GetMinutes();
  job->width = a.GetWidth();
  job->height = a.GetHeight();
  job->hoop = a.GetHoop();
  return job;
}

std::string PreviewCaption(const PreviewValues& values, const PreviewJob& job) {
  return "Preview area... " + values.machineLabel + ": " + values.currentMachine +
         "  Trabajo: " + GetJobDesign(job.jobFile);
}

double PreviewThreadLength(const PreviewJob& job) {
  const int colours = std::min(ChartColourCount(*job.design), kMaxColorBlocks);
  double sum = 0;
  for (int i = 0; i < colours; ++i) sum += job.design->m_adBlockLength[static_cast<size_t>(i)];
  return sum;
}

std::vector<PreviewText> PreviewJobTexts(const PreviewJob& job, const PreviewValues& v) {
  const double length = PreviewThreadLength(job);
  return {
      {10, 130, NumberText("%2.2d Puntadas", job.stitches)},
      {10, 140, NumberText("%2.2d ", job.pieces) + job.placement},
      {10, 150, NumberText("%2.2d Colores", job.colours)},
      {10, 200, NumberText("Maquina:   %2.2d", job.machineNumber)},
      {10, 210, "Operador: " + job.operatorName},
      {10, 220, "Cliente:    " + job.client},
      {10, 230, NumberText("%2.2f metros", job.pieces * length * 0.0001)},
      {10, 240, NumberText("Alto  : %2.2d mm", job.height / 10)},
      {10, 250, NumberText("Ancho: %2.2d mm", job.width / 10)},
      {160, 200, NumberText("%2.2d Dias", job.days)},
      {160, 210, NumberText("%2.2d Horas", job.hours)},
      {160, 220, NumberText("%2.2d Minutos", job.minutes)},
      {160, 240, NumberText("Costo hilo: %2.4f US$/metro", v.threadCost * 0.001)},
      {160, 250, NumberText("Precio Puntada: %2.4f US$", v.stitchPrice * 0.001)},
      {300, 210, NumberText("Gasto en hilo: %2.4f US$", job.pieces * length * v.threadCost * 0.0001 * 0.001)},
      {300, 220, NumberText("Precio Total: %4.2f US$",
                        static_cast<double>(job.pieces) * job.stitches * v.stitchPrice * 0.001)},
  };
}

void DrawPreviewPane(IPageDrawer& drawer, int clientWidth, const PreviewJob* job,
                     const PreviewValues& values) {
  drawer.DrawRectangle({0, 0, clientWidth, kPreviewBandHeight}, std::nullopt, values.bandColour);
  if (!job) return;

  const PageRect caption{4, 0, clientWidth - 24, kPreviewBandHeight};
  const PageFont captionFont = Font(12);
  const std::string text =
      Ellipsized(drawer, PreviewCaption(values, *job), captionFont, caption.Width());
  const int textHeight = drawer.MeasureText("Ag", captionFont).height;
  drawer.DrawText(caption.left, caption.top + (caption.Height() - textHeight) / 2, text,
                  captionFont, values.bandTextColour);

  CJobChartPainter chart(drawer, values.threads);
  chart.m_clrSwatch = job->fabric;
  chart.DrawDesignPreview(5, 36, *job->design);
  chart.DrawThreadChart(85, 16, *job->design);

  const int colours = ChartColourCount(*job->design);
  drawer.DrawRectangle({80, 166, 85 + 40 * colours, 187}, PagePen{0, 1, PenStyle::kSolid}, std::nullopt);
  const PageFont small = Font(12);
  for (int i = 0; i < colours; ++i) {
    double metres = i < kMaxColorBlocks ? job->design->m_adBlockLength[static_cast<size_t>(i)] * 0.0001 : 0;
    drawer.DrawText(85 + 40 * i, 171, NumberText("%2.2f", metres), small, 0);
  }
  drawer.DrawText(85 + 40 * colours + 5, 171, "metros/pieza", small, 0);
  for (const PreviewText& t : PreviewJobTexts(*job, values)) drawer.DrawText(t.x, t.y, t.text, small, 0);
}

std::optional<int> PreviewPlannerRowHeight(int splitterClientHeight, int previewHeight) {
  if (previewHeight >= 116 && previewHeight <= 274) return std::nullopt;
  int limit = previewHeight < 116 ? 116 : 274;
  return std::max(32, splitterClientHeight - limit);
}

}  // namespace tolv
