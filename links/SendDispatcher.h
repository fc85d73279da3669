#pragma once
// Sends the work order's design to its machine: checks that a transfer can start, builds the
// transmission buffer, shapes it into the form the machine type takes and hands it to the route
// the work-order pane chose (serial, parallel or network). It returns as soon as the transfer has
// started, or says why it did not; the route reports the transfer's end itself.
#include <string>

#include "links/SendRoutes.h"

namespace tolv {

class CEmbroideryDesign;

// What the user sees of a send: message boxes and the status line. The main window implements it.
class ISendFeedback {
 public:
  virtual ~ISendFeedback() = default;
  virtual void ShowMessage(const std::string& text) = 0;
  virtual void SetStatusText(const std::string& text) = 0;
  // The path of the design being sent.
  virtual void SetSendFile(const std::string& path) { (void)path; }
};

// The route the work order chose and the routes behind the kinds; only the chosen one is used.
struct SendRoutes {
  RouteKind kind = RouteKind::None;
  ISerialRoute* pSerial = nullptr;
  IParallelRoute* pParallel = nullptr;
  INetworkRoute* pNetwork = nullptr;
};

enum class SendRefusal {
  None,
  Busy,          // a transfer is already running on that route
  NoDesign,      // the work order has no stitches
  NoRoute,       // no route chosen, or the chosen route is missing
  NoLink,        // the port did not open, or the network is not connected
  TooLarge,      // more than 166,666 records
  NoMemory,      // the buffer could not be had
  NoSerialForm,  // the machine type takes nothing on the serial line
  NoJobFile,     // "temp.dst" is missing or is no design file (Barudan forms)
  StartFailed,   // the route refused the bytes
};

struct SendResult {
  bool bStarted = false;
  SendRefusal refusal = SendRefusal::None;
  std::string message;  // what the user was told, for a refusal
  static SendResult Started() { return {true, SendRefusal::None, {}}; }
};

// Message texts.
inline constexpr const char* kTextBusy = "Transmisión en proceso, No es posible enviar en este momento";
inline constexpr const char* kTextNoDesign = "Escoja el Bordado a Transmitir\ne intentelo de nuevo";
inline constexpr const char* kTextNoLink = "No hay Enlace";
inline constexpr const char* kTextTooLarge = "Archivo muy grande";
inline constexpr const char* kTextNoMemory = "Tamaño del Archivo Incorrecto";
inline constexpr const char* kTextNoSerialForm = "Esta bordadora no recibe bordados por el puerto serie";
inline constexpr const char* kTextNoJobFile = "No se pudo leer el bordado preparado (temp.dst)";
inline constexpr const char* kTextStartFailed = "No fue posible iniciar la transmisión";
// Status texts.
inline constexpr const char* kStatusProcessing = "Procesando el Archivo para su envio";
inline constexpr const char* kStatusReady = "Listo para enviar, prepare la Maquina";
inline constexpr const char* kStatusSending = "Enviando el bordado ";

// The send command of a work order: copies its design into `sendDesign` (the main window's send
// design) and transmits that. `jobFilePath` is the job file the work order wrote just before
// (see TransmitDesign).
SendResult TransmitCurrentDesign(const CEmbroideryDesign& workOrderDesign,
                                 CEmbroideryDesign& sendDesign, const SendRoutes& routes,
                                 ISendFeedback& feedback, const std::string& jobFilePath = {});

// Builds and starts the transmission of `design` on the chosen route. The Barudan forms send the
// records of `jobFilePath` (this program's own "temp.dst" when empty), the job file the
// work-order pane wrote just before.
SendResult TransmitDesign(CEmbroideryDesign& design, const SendRoutes& routes,
                          ISendFeedback& feedback, const std::string& jobFilePath = {});

}  // namespace tolv
