#pragma once
// The send panes' last choices: the parallel pane's machine and port, the serial pane's port,
// machine, speed and flow control. The application keeps them with its other option integers in
// the workspace area; a work order starts its panes from them and writes back what was picked.
namespace tolv {

struct CLinkOptions {
  int m_nParallelMachine = 0;
  int m_nParallelPort = 0;
  int m_nSerialPort = 0;
  int m_nSerialMachine = 0;
  int m_nBaudIndex = 6;
  int m_nFlowControl = 1;
};

}  // namespace tolv
