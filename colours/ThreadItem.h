#pragma once
// One thread colour: a row of every thread list and a record of the .tdb charts.
#include <string>

#include "platform/ColorRef.h"

namespace tolv {

struct CThreadItem {
  std::string m_strCode;
  std::string m_strName;
  COLORREF m_crColor = 0;
  int m_bInStock = 0;  // a catalog row whose thread has been put into the stock
  std::string m_strMaker;
  std::string m_strMaterial;
  int m_nTableOffset = 0;  // 3 x index for rows of the basic palette
  int m_nPosition = 0;     // 0-based; numbered lists draw position + 1
  int m_nChenille = 0;     // the design's code for this colour begins with a letter
  std::string m_strNote;
  int m_nReserved = 0;

  CThreadItem() = default;
  CThreadItem(COLORREF color, std::string name, std::string code, int inStock, std::string maker,
              std::string material, int tableOffset, int position, int chenille, std::string note,
              int reserved)
      : m_strCode(std::move(code)),
        m_strName(std::move(name)),
        m_crColor(color),
        m_bInStock(inStock),
        m_strMaker(std::move(maker)),
        m_strMaterial(std::move(material)),
        m_nTableOffset(tableOffset),
        m_nPosition(position),
        m_nChenille(chenille),
        m_strNote(std::move(note)),
        m_nReserved(reserved) {}

  bool operator==(const CThreadItem&) const = default;
};

}  // namespace tolv
