/*
 * Lays the printed work order out on a page printer and supplies the small texts it prints.
 * PrintWorkOrder draws the letterhead, the box and colour strip, the title with date and time,
 * then the data column ending with the sewing estimate, and finally the hoop caption and the
 * design inside its hoop. Only the design name, the colour list and the picture are read through
 * the job file path; everything else comes from the sheet data.
 */
#include "workorders/WorkOrderSheet.h"

#include <charconv>
#include <cmath>

#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "workorders/JobFileName.h"
#include "workorders/MachineRecords.h"
#include "workorders/NumberText.h"

namespace tolv {

namespace {

int HeadsAsNumber(std::string_view heads) {
  int value = 0;
  auto [end, error] = std::from_chars(heads.data(), heads.data() + heads.size(), value);
  // Unlike HeadsFromText, the whole text must be a positive number: "4x" or "0" count as one head.
  if (heads.empty() || error != std::errc() || end != heads.data() + heads.size() || value <= 0)
    return 1;
  return value;
}

}  // namespace

std::string SheetDate(const std::tm& local) {
  char buffer[32];
  // strftime returns 0 when the text does not fit, which gives an empty string instead of an
  // unfinished buffer.
  return std::strftime(buffer, sizeof buffer, "%d/%m/%Y", &local) ? buffer : "";
}

std::string SheetTime(const std::tm& local) {
  char buffer[32];
  return std::strftime(buffer, sizeof buffer, "%H:%M:%S.", &local) ? buffer : "";
}

std::string MachineHeadsAt(const MachineTable& table, int index) {
  if (index < 0 || static_cast<size_t>(index) >= table.Size()) return "";
  return table.Rows()[static_cast<size_t>(index)].heads;
}

long long EstimatedMinutes(int pieces, std::string_view heads, int stitches) {
  if (pieces <= 0 || stitches <= 0) return 0;
  const double rounds = std::ceil(static_cast<double>(pieces) / HeadsAsNumber(heads));
  // Same rate as the pane's estimate: 25 pieces on "4" heads of 3000 stitches give 7 rounds and 28
  // minutes.
  return static_cast<long long>(std::ceil(rounds * stitches / 750.0));
}

std::string EstimateText(long long minutes) {
  return NumberText("%lld dias %lld horas %lld min", minutes / 1440, (minutes % 1440) / 60,
                minutes % 60);
}

std::string HoopText(const std::optional<HoopChoice>& hoop) {
  // No hoop and shape 0 both print as a cap; a shape other than 0, 1 or 2 prints nothing.
  if (!hoop || hoop->shape == 0) return "Gorra";
  if (hoop->shape == 1)
    return NumberText("Bastidor Circular de %2.2f cm de diametro", hoop->width * 0.01);
  if (hoop->shape == 2)
    return NumberText("Bastidor Rectangular de %2.2f cm x %2.2f cm", hoop->width * 0.01,
                  hoop->height * 0.01);
  return "";
}

std::string PrintWorkOrder(CPagePrinter& p, const std::string& jobFilePath, const WorkOrderSheetData& d) {
  // The design field of the file's own name: underscores in its folders are no fields.
  const std::string designName = jobFilePath.empty() ? "" : GetJobDesign(BaseName(jobFilePath));
  // Index -1, no machine chosen, prints as machine 0.
  const std::string machine = std::to_string(d.machineIndex + 1);
  p.Pictures().hoop = d.printedHoop;
  p.SetFont("ARIAL");

  // Letterhead.
  double r = p.Print(0.25, 0.4, kPrintBold, 12, d.company.name);
  p.Print(0.25, 5.4, kPrintBold, 12, "Pulse la tecla ESC para salir");
  for (const std::string& line :
       {d.company.address, d.company.address2, "Tel: " + d.company.phone, std::string(" "),
        "Email: " + d.company.email, "Sitio: " + d.company.web})
    r = p.Print(r + 0.03, 0.4, 0, 8, line);
  std::string logoLeftOut = p.PrintBitmap(0.4, 6.5, 1.4, 7.5, d.company.logo);
  // A logo path whose file is absent drops the reason, so only a file that exists but cannot be
  // printed is reported.
  if (!d.company.logo.empty() && !FileExists(ToLocalPath(d.company.logo))) logoLeftOut.clear();

  // The box, the colours' strip on its left and the line between design and data.
  p.Line(8.0, 2.0, 8.0, 8.0, 1, 0);
  p.Line(1.5, 0.2, 1.5, 8.0, 1, 0);
  p.Line(10.5, 0.2, 10.5, 8.0, 1, 0);
  p.Line(1.5, 0.2, 10.5, 0.2, 1, 0);
  p.Line(1.5, 2.0, 10.5, 2.0, 1, 0);
  p.Line(1.5, 8.0, 10.5, 8.0, 1, 0);

  p.PrintColourList(1.6, 0.35, jobFilePath);

  p.Print(0.6, 0.0, kPrintCentred, 14, d.date);
  p.Print(0.8, 0.0, kPrintCentred, 14, d.time);
  p.Print(1.1, 0.0, kPrintCentred | kPrintBold, 20, "ORDEN DE TRABAJO");

  r = p.Print(8.2, 2.1, 0, 8, "Color de la tela");
  p.FillColour(8.2, 3.8, 8.35, 5.0, d.fabric);
  const long long minutes = EstimatedMinutes(d.pieces, d.heads, d.stitches);
  for (const std::string& line :
       {"Nombre: " + designName, "Cliente: " + d.client, "Operador: " + d.operatorName,
        "Piezas: " + std::to_string(d.pieces), "Prenda: " + d.placement,
        "Puntadas: " + std::to_string(d.stitches), "Colores: " + std::to_string(d.colorChanges + 1),
        "Maquina: " + machine, "Cabezas: " + d.heads, "Tiempo estimado: " + EstimateText(minutes)})
    r = p.Print(r + 0.03, 2.1, 0, 8, line);

  p.Print(0.2, 0.0, kPrintCentred, 20, "MAQUINA: " + machine);
  p.Print(7.7, 2.2, kPrintCentred, 14, HoopText(d.printedHoop));
  p.PrintDesignInHoop(1.5, 2.0, 7.5, 8.0, jobFilePath);
  return logoLeftOut;
}

}  // namespace tolv
