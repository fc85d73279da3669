#pragma once
// What the preview pane under the planner shows of the job selected there: a caption with the
// active machine and the design's name, the design on its fabric colour, the thread chart with
// the metres per colour, and the job's data, times and costs. Drawn in pixels through a page
// drawer; the pane itself only hands its device context.
#include <memory>
#include <string>
#include <vector>

#include "designs/JobFields.h"
#include "workorders/PageDrawer.h"
#include "workorders/PagePrinter.h"

namespace tolv {

class CBCGPAppointment2;
class CEmbroideryDesign;

// The job's fields the pane shows, copied when the job is handed over: the pane never holds on
// to a planner job, which a refill may delete.
struct PreviewJob : JobFields {
  PreviewJob();
  ~PreviewJob();
  std::unique_ptr<CEmbroideryDesign> design;
  std::string jobFile;
  int colours = 0;
  int days = 0, hours = 0, minutes = 0;
};
std::unique_ptr<PreviewJob> MakePreviewJob(const CBCGPAppointment2& job);

// The values of the main window the pane reads.
struct PreviewValues {
  std::string machineLabel = "Maquina";
  std::string currentMachine;
  double stitchPrice = 0.1;  // of a thousand stitches
  double threadCost = 5;     // of a thousand metres
  ThreadLookup threads;
  COLORREF bandColour = MakeRgb(212, 208, 200);
  COLORREF bandTextColour = 0;
};

struct PreviewText {
  int x = 0, y = 0;
  std::string text;
};

// "Preview area... Maquina: 2  Trabajo: ROSA.DST".
std::string PreviewCaption(const PreviewValues& values, const PreviewJob& job);
// The job's data, times and costs at their places.
std::vector<PreviewText> PreviewJobTexts(const PreviewJob& job, const PreviewValues& values);
// The thread of all colours of one piece, in 0.1 mm.
double PreviewThreadLength(const PreviewJob& job);

inline constexpr int kPreviewBandHeight = 20;
inline constexpr const char* kPreviewFontFace = "DejaVu Sans";

// The whole pane, `clientWidth` pixels wide; with no job only the band.
void DrawPreviewPane(IPageDrawer& drawer, int clientWidth, const PreviewJob* job,
                     const PreviewValues& values);

// The preview row's height kept from 116 to 274 pixels: the planner row's height to set when
// the pane is out of that range, or none when it is within.
std::optional<int> PreviewPlannerRowHeight(int splitterClientHeight, int previewHeight);

}  // namespace tolv
