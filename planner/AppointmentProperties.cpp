#include "planner/AppointmentProperties.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "planner/Appointment.h"
#include "platform/Archive.h"

namespace tolv {
namespace {

// UTF-8 to UTF-16LE bytes and back, for the variant's string form; malformed input becomes U+FFFD.
std::vector<uint8_t> Utf16Bytes(const std::string& s) {
  std::vector<uint8_t> out;
  auto unit = [&](uint32_t u) {
    out.push_back(static_cast<uint8_t>(u));
    out.push_back(static_cast<uint8_t>(u >> 8));
  };
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp = 0xFFFD;
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 1) {
      cp = c;
    } else if (len && i + len <= s.size()) {
      cp = c & (0x7F >> len);
      for (size_t k = 1; k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) { cp = 0xFFFD; len = k; break; }
        cp = (cp << 6) | (cc & 0x3F);
      }
    } else {
      len = 1;
    }
    i += len;
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
      cp -= 0x10000;
      unit(0xD800 + (cp >> 10));
      unit(0xDC00 + (cp & 0x3FF));
    } else {
      unit(cp > 0x10FFFF ? 0xFFFD : cp);
    }
  }
  return out;
}

std::string Utf8FromUtf16(std::span<const uint8_t> bytes) {
  std::string out;
  auto put = [&](uint32_t cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  };
  size_t n = bytes.size() / 2;
  for (size_t i = 0; i < n; ++i) {
    uint32_t u = bytes[2 * i] | (bytes[2 * i + 1] << 8);
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < n) {
      uint32_t low = bytes[2 * i + 2] | (bytes[2 * i + 3] << 8);
      if (low >= 0xDC00 && low < 0xE000) {
        put(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    put(u >= 0xD800 && u < 0xE000 ? 0xFFFD : u);
  }
  return out;
}

AppointmentVariant EmptyOf(uint16_t vt) {
  AppointmentVariant v;
  v.vt = vt;
  return v;
}

std::unique_ptr<CBCGPAppointmentBaseProperty2> CreatePropertyByClassName(std::string_view name) {
  if (name == CBCGPAppointmentProperty2::kClassName) return std::make_unique<CBCGPAppointmentProperty2>();
  if (name == CBCGPAppointmentPropertyImages2::kClassName)
    return std::make_unique<CBCGPAppointmentPropertyImages2>();
  if (name == CBCGPAppointmentBaseProperty2::kClassName)
    return std::make_unique<CBCGPAppointmentBaseProperty2>();
  return nullptr;
}

}  // namespace

bool AppointmentVariant::operator==(const AppointmentVariant& o) const {
  if (vt != o.vt) return false;
  switch (vt) {
    case VT_EMPTY:
    case VT_NULL: return true;
    case VT_I4:
    case VT_ERROR:
    case VT_BOOL: return lVal == o.lVal;
    case VT_R8:
    case VT_DATE: return dblVal == o.dblVal;
    case VT_BSTR: return strVal == o.strVal;
    default: return false;
  }
}

// --- Single value -------------------------------------------------------------------------------

std::unique_ptr<CBCGPAppointmentBaseProperty2> CBCGPAppointmentBaseProperty2::CreateObject() const {
  return std::make_unique<CBCGPAppointmentBaseProperty2>();
}
std::unique_ptr<CBCGPAppointmentBaseProperty2> CBCGPAppointmentProperty2::CreateObject() const {
  return std::make_unique<CBCGPAppointmentProperty2>();
}
std::unique_ptr<CBCGPAppointmentBaseProperty2> CBCGPAppointmentPropertyImages2::CreateObject() const {
  return std::make_unique<CBCGPAppointmentPropertyImages2>();
}

COleDateTime CBCGPAppointmentProperty2::AsDate() const { return COleDateTime(AsDouble()); }

double CBCGPAppointmentProperty2::AsDouble() const {
  switch (m_Value.vt) {
    case VT_R8:
    case VT_DATE: return m_Value.dblVal;
    case VT_I4:
    case VT_ERROR:
    case VT_BOOL: return m_Value.lVal;
    case VT_BSTR: return std::strtod(m_Value.strVal.c_str(), nullptr);
    default: return 0;
  }
}

bool CBCGPAppointmentProperty2::AsBool() const { return AsDouble() != 0; }

int32_t CBCGPAppointmentProperty2::AsInt() const {
  if (m_Value.vt == VT_I4 || m_Value.vt == VT_ERROR || m_Value.vt == VT_BOOL) return m_Value.lVal;
  double d = AsDouble();
  if (!(d > -2147483649.0 && d < 2147483648.0)) return 0;  // NaN too
  return static_cast<int32_t>(std::lround(d));
}

std::string CBCGPAppointmentProperty2::AsString() const {
  switch (m_Value.vt) {
    case VT_BSTR: return m_Value.strVal;
    case VT_I4:
    case VT_ERROR:
    case VT_BOOL: return std::to_string(m_Value.lVal);
    case VT_R8: {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.15g", m_Value.dblVal);
      return buf;
    }
    case VT_DATE: return COleDateTime(m_Value.dblVal).Format("%Y-%m-%d %H:%M:%S");
    default: return {};
  }
}

CBCGPAppointmentProperty2& CBCGPAppointmentProperty2::operator=(const COleDateTime& value) {
  if (m_Value.vt != VT_DATE) m_Value = EmptyOf(VT_DATE);
  m_Value.dblVal = value.m_dt;
  return *this;
}
CBCGPAppointmentProperty2& CBCGPAppointmentProperty2::operator=(double value) {
  if (m_Value.vt != VT_R8 && m_Value.vt != VT_DATE) m_Value = EmptyOf(VT_R8);
  m_Value.dblVal = value;
  return *this;
}
CBCGPAppointmentProperty2& CBCGPAppointmentProperty2::operator=(bool value) {
  if (m_Value.vt != VT_BOOL) m_Value = EmptyOf(VT_BOOL);
  m_Value.lVal = value ? -1 : 0;
  return *this;
}
CBCGPAppointmentProperty2& CBCGPAppointmentProperty2::operator=(const std::string& value) {
  if (m_Value.vt != VT_BSTR) m_Value = EmptyOf(VT_BSTR);
  m_Value.strVal = value;
  return *this;
}
CBCGPAppointmentProperty2& CBCGPAppointmentProperty2::operator=(int32_t value) {
  if (m_Value.vt == VT_BOOL) {
    m_Value.lVal = value ? -1 : 0;
    return *this;
  }
  if (m_Value.vt != VT_I4 && m_Value.vt != VT_ERROR) m_Value = EmptyOf(VT_I4);
  m_Value.lVal = value;
  return *this;
}

void CBCGPAppointmentProperty2::CopyFrom(const CBCGPAppointmentBaseProperty2& other) {
  if (auto* p = dynamic_cast<const CBCGPAppointmentProperty2*>(&other)) m_Value = p->m_Value;
}

bool CBCGPAppointmentProperty2::IsEqual(const CBCGPAppointmentBaseProperty2& other) const {
  if (this == &other) return true;
  auto* p = dynamic_cast<const CBCGPAppointmentProperty2*>(&other);
  return p && m_Value == p->m_Value;
}

void CBCGPAppointmentProperty2::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteWord(m_Value.vt);
    switch (m_Value.vt) {
      case VT_BOOL: ar.WriteWord(static_cast<uint16_t>(m_Value.lVal)); break;
      case VT_I4:
      case VT_ERROR: ar.WriteInt(m_Value.lVal); break;
      case VT_R8:
      case VT_DATE: ar.WriteDouble(m_Value.dblVal); break;
      case VT_BSTR: {
        std::vector<uint8_t> bytes = Utf16Bytes(m_Value.strVal);
        ar.WriteDWord(static_cast<uint32_t>(bytes.size()));
        ar.WriteBytes(bytes);
        break;
      }
      default: break;
    }
    return;
  }
  AppointmentVariant v;
  v.vt = ar.ReadWord();
  switch (v.vt) {
    case VT_EMPTY:
    case VT_NULL: break;
    case VT_BOOL: v.lVal = static_cast<int16_t>(ar.ReadWord()) ? -1 : 0; break;
    case VT_I4:
    case VT_ERROR: v.lVal = ar.ReadInt(); break;
    case VT_R8:
    case VT_DATE: v.dblVal = ar.ReadDouble(); break;
    case VT_BSTR: v.strVal = Utf8FromUtf16(ar.ReadSpan(ar.ReadDWord())); break;
    default: throw CArchiveException("property holds an unknown variant type " + std::to_string(v.vt));
  }
  m_Value = std::move(v);
}

// --- Icon list ----------------------------------------------------------------------------------

void CBCGPAppointmentPropertyImages2::CopyFrom(const CBCGPAppointmentBaseProperty2& other) {
  if (auto* p = dynamic_cast<const CBCGPAppointmentPropertyImages2*>(&other)) m_lstImages = p->m_lstImages;
}

bool CBCGPAppointmentPropertyImages2::IsEqual(const CBCGPAppointmentBaseProperty2& other) const {
  auto* p = dynamic_cast<const CBCGPAppointmentPropertyImages2*>(&other);
  return p && p->m_lstImages == m_lstImages;
}

void CBCGPAppointmentPropertyImages2::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteDWord(static_cast<uint32_t>(m_lstImages.size()));
    for (int index : m_lstImages) ar.WriteInt(index);
    return;
  }
  uint32_t count = ar.ReadDWord();
  ar.Require(size_t{count} * 4);
  for (uint32_t i = 0; i < count; ++i) m_lstImages.push_back(ar.ReadInt());
}

// --- List ---------------------------------------------------------------------------------------

bool CBCGPAppointmentPropertyList2::Add(uint32_t id, std::unique_ptr<CBCGPAppointmentBaseProperty2> prop) {
  if (!prop) return false;
  return m_map.try_emplace(id, std::move(prop)).second;
}

bool CBCGPAppointmentPropertyList2::Set(uint32_t id, std::unique_ptr<CBCGPAppointmentBaseProperty2> prop) {
  auto it = m_map.find(id);
  if (it == m_map.end() || !prop) return false;
  it->second = std::move(prop);
  return true;
}

bool CBCGPAppointmentPropertyList2::Remove(uint32_t id) { return m_map.erase(id) != 0; }

CBCGPAppointmentBaseProperty2* CBCGPAppointmentPropertyList2::Find(uint32_t id) const {
  auto it = m_map.find(id);
  return it == m_map.end() ? nullptr : it->second.get();
}

void CBCGPAppointmentPropertyList2::CopyFrom(const CBCGPAppointmentPropertyList2& other) {
  RemoveAll();
  for (const auto& [id, prop] : other.m_map) {
    if (!prop) continue;
    auto copy = prop->CreateObject();
    copy->CopyFrom(*prop);
    m_map.emplace(id, std::move(copy));
  }
}

bool CBCGPAppointmentPropertyList2::IsEqual(const CBCGPAppointmentPropertyList2& other) const {
  if (m_map.size() != other.m_map.size()) return false;
  for (const auto& [id, prop] : m_map) {
    const CBCGPAppointmentBaseProperty2* theirs = other.Find(id);
    if (!other.Has(id) || !prop || !theirs || !prop->IsEqual(*theirs)) return false;
  }
  return true;
}

void CBCGPAppointmentPropertyList2::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteDWord(static_cast<uint32_t>(m_map.size()));
    for (const auto& [id, prop] : m_map) {
      ar.WriteDWord(id);
      ar.WriteObjectHeader(prop->GetClassName(), 1);
      prop->Serialize(ar);
    }
    return;
  }
  RemoveAll();
  uint32_t count = ar.ReadDWord();
  ar.Require(size_t{count} * 6);  // each entry: an id and at least a class tag
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t id = ar.ReadDWord();
    std::string name = ar.ReadObjectHeader();
    auto prop = CreatePropertyByClassName(name);
    if (!prop) throw CArchiveException("property list names an unknown class: " + name);
    prop->Serialize(ar);
    m_map.try_emplace(id, std::move(prop));
  }
}

// --- On the record ------------------------------------------------------------------------------

void CBCGPAppointment2::GetProperties(CBCGPAppointmentPropertyList2& props) const {
  props.RemoveAll();
  props.Add(kPropStart, std::make_unique<CBCGPAppointmentProperty2>(m_dtStart));
  props.Add(kPropFinish, std::make_unique<CBCGPAppointmentProperty2>(m_dtFinish));
  props.Add(kPropDescription, std::make_unique<CBCGPAppointmentProperty2>(m_strDescription));
  props.Add(kPropBackground, std::make_unique<CBCGPAppointmentProperty2>(static_cast<int32_t>(m_clrBackground)));
  props.Add(kPropDuration, std::make_unique<CBCGPAppointmentProperty2>(static_cast<int32_t>(m_clrDuration)));
  props.Add(kPropForeground, std::make_unique<CBCGPAppointmentProperty2>(static_cast<int32_t>(m_clrForeground)));
  props.Add(kPropImages, std::make_unique<CBCGPAppointmentPropertyImages2>(m_lstImages));
  props.Add(kPropAllDay, std::make_unique<CBCGPAppointmentProperty2>(m_bAllDay != 0));
}

namespace {
const CBCGPAppointmentProperty2* ValueOf(const CBCGPAppointmentPropertyList2& props, uint32_t id) {
  return dynamic_cast<const CBCGPAppointmentProperty2*>(props.Find(id));
}
}  // namespace

void CBCGPAppointment2::SetProperties(const CBCGPAppointmentPropertyList2& props) {
  if (props.IsEmpty()) return;
  auto* start = ValueOf(props, kPropStart);
  auto* finish = ValueOf(props, kPropFinish);
  if (start) m_dtStart = start->AsDate();
  if (finish) m_dtFinish = finish->AsDate();
  if (auto* allDay = ValueOf(props, kPropAllDay)) SetAllDay(allDay->AsBool() ? 1 : 0);
  if (start || finish) UpdateTimeStrings();
  if (auto* text = ValueOf(props, kPropDescription)) m_strDescription = text->AsString();
  if (auto* c = ValueOf(props, kPropBackground)) m_clrBackground = static_cast<COLORREF>(c->AsInt());
  if (auto* c = ValueOf(props, kPropDuration)) m_clrDuration = static_cast<COLORREF>(c->AsInt());
  if (auto* c = ValueOf(props, kPropForeground)) m_clrForeground = static_cast<COLORREF>(c->AsInt());
  if (auto* images = dynamic_cast<const CBCGPAppointmentPropertyImages2*>(props.Find(kPropImages)))
    m_lstImages = images->GetImages();
  if (m_bRecurrenceClone) m_bRecurrenceException = 1;
}

std::unique_ptr<CBCGPAppointment2> CBCGPAppointment2::Clone() const {
  auto copy = CreateObject();
  CBCGPAppointmentPropertyList2 props;
  GetProperties(props);
  copy->SetProperties(props);
  return copy;
}

void CBCGPAppointmentDemo::GetProperties(CBCGPAppointmentPropertyList2& props) const {
  CBCGPAppointment2::GetProperties(props);
  props.Add(kPropExtraText1, std::make_unique<CBCGPAppointmentProperty2>(m_strExtraText1));
  props.Add(kPropExtraText2, std::make_unique<CBCGPAppointmentProperty2>(m_strExtraText2));
}

void CBCGPAppointmentDemo::SetProperties(const CBCGPAppointmentPropertyList2& props) {
  CBCGPAppointment2::SetProperties(props);
  if (auto* text = ValueOf(props, kPropExtraText1)) m_strExtraText1 = text->AsString();
  if (auto* text = ValueOf(props, kPropExtraText2)) m_strExtraText2 = text->AsString();
}

}  // namespace tolv
