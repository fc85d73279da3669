#pragma once
// A detached snapshot of a job's calendar fields keyed by small ids, for copying fields between
// records and keeping them aside (the drag's undo, a changed occurrence of a series). Job fields
// (design, machine, ...) are never properties.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/OleDateTime.h"

namespace tolv {

class CArchive;

enum AppointmentPropertyId : uint32_t {
  kPropStart = 0,
  kPropFinish = 1,
  kPropDescription = 2,
  kPropBackground = 3,
  kPropDuration = 4,
  kPropForeground = 5,
  kPropImages = 6,
  kPropAllDay = 7,
  kPropExtraText1 = 8,  // CBCGPAppointmentDemo only
  kPropExtraText2 = 9,
};

// The variant types a property holds (the COM numbering, which the archive form carries).
enum VariantType : uint16_t {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I4 = 3,
  VT_R8 = 5,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_ERROR = 10,
  VT_BOOL = 11,
};

struct AppointmentVariant {
  uint16_t vt = VT_EMPTY;
  int32_t lVal = 0;   // VT_I4, VT_ERROR; VT_BOOL as -1 or 0
  double dblVal = 0;  // VT_R8, VT_DATE
  std::string strVal; // VT_BSTR, UTF-8 in memory

  bool operator==(const AppointmentVariant& other) const;
};

class CBCGPAppointmentBaseProperty2 {
 public:
  static constexpr const char* kClassName = "CBCGPAppointmentBaseProperty2";
  virtual ~CBCGPAppointmentBaseProperty2() = default;
  virtual const char* GetClassName() const { return kClassName; }
  virtual std::unique_ptr<CBCGPAppointmentBaseProperty2> CreateObject() const;

  virtual bool IsValid() const { return false; }
  virtual void CopyFrom(const CBCGPAppointmentBaseProperty2& /*other*/) {}
  virtual bool IsEqual(const CBCGPAppointmentBaseProperty2& other) const { return this == &other; }
  bool IsNotEqual(const CBCGPAppointmentBaseProperty2& other) const { return !IsEqual(other); }
  virtual void Serialize(CArchive& /*ar*/) {}
};

class CBCGPAppointmentProperty2 : public CBCGPAppointmentBaseProperty2 {
 public:
  static constexpr const char* kClassName = "CBCGPAppointmentProperty2";
  CBCGPAppointmentProperty2() = default;
  explicit CBCGPAppointmentProperty2(const AppointmentVariant& value) : m_Value(value) {}
  explicit CBCGPAppointmentProperty2(const COleDateTime& value) { *this = value; }
  explicit CBCGPAppointmentProperty2(double value) { *this = value; }
  explicit CBCGPAppointmentProperty2(bool value) { *this = value; }
  explicit CBCGPAppointmentProperty2(const std::string& value) { *this = value; }
  explicit CBCGPAppointmentProperty2(const char* value) { *this = std::string(value); }
  explicit CBCGPAppointmentProperty2(int32_t value) { *this = value; }

  const char* GetClassName() const override { return kClassName; }
  std::unique_ptr<CBCGPAppointmentBaseProperty2> CreateObject() const override;

  COleDateTime AsDate() const;
  double AsDouble() const;
  bool AsBool() const;
  std::string AsString() const;
  int32_t AsInt() const;

  // Each keeps the stored type where it can hold the value, else stores the new type.
  CBCGPAppointmentProperty2& operator=(const COleDateTime& value);
  CBCGPAppointmentProperty2& operator=(double value);
  CBCGPAppointmentProperty2& operator=(bool value);
  CBCGPAppointmentProperty2& operator=(const std::string& value);
  CBCGPAppointmentProperty2& operator=(int32_t value);

  bool IsValid() const override { return m_Value.vt != VT_EMPTY; }
  void CopyFrom(const CBCGPAppointmentBaseProperty2& other) override;
  bool IsEqual(const CBCGPAppointmentBaseProperty2& other) const override;
  // The variant's archive form: the type as a word, then the value by type (a string as its
  // UTF-16 byte count and the UTF-16 bytes).
  void Serialize(CArchive& ar) override;

  const AppointmentVariant& GetValue() const { return m_Value; }

 private:
  AppointmentVariant m_Value;
};

class CBCGPAppointmentPropertyImages2 : public CBCGPAppointmentBaseProperty2 {
 public:
  static constexpr const char* kClassName = "CBCGPAppointmentPropertyImages2";
  CBCGPAppointmentPropertyImages2() = default;
  explicit CBCGPAppointmentPropertyImages2(std::vector<int> images) : m_lstImages(std::move(images)) {}

  const char* GetClassName() const override { return kClassName; }
  std::unique_ptr<CBCGPAppointmentBaseProperty2> CreateObject() const override;

  std::vector<int> GetImages() const { return m_lstImages; }
  bool IsValid() const override { return true; }
  void CopyFrom(const CBCGPAppointmentBaseProperty2& other) override;
  bool IsEqual(const CBCGPAppointmentBaseProperty2& other) const override;
  // The count as a 32-bit integer, then each index; loading appends.
  void Serialize(CArchive& ar) override;

 private:
  std::vector<int> m_lstImages;
};

// Owns its properties.
class CBCGPAppointmentPropertyList2 {
 public:
  CBCGPAppointmentPropertyList2() = default;
  CBCGPAppointmentPropertyList2(const CBCGPAppointmentPropertyList2& other) { CopyFrom(other); }
  CBCGPAppointmentPropertyList2& operator=(const CBCGPAppointmentPropertyList2& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }

  // False (and the property dropped) when the id is already present or the property is none.
  bool Add(uint32_t id, std::unique_ptr<CBCGPAppointmentBaseProperty2> prop);
  // Replaces the property of a present id; false when absent.
  bool Set(uint32_t id, std::unique_ptr<CBCGPAppointmentBaseProperty2> prop);
  bool Remove(uint32_t id);
  void RemoveAll() { m_map.clear(); }
  CBCGPAppointmentBaseProperty2* Find(uint32_t id) const;
  bool Has(uint32_t id) const { return m_map.count(id) != 0; }
  size_t GetCount() const { return m_map.size(); }
  bool IsEmpty() const { return m_map.empty(); }
  const std::map<uint32_t, std::unique_ptr<CBCGPAppointmentBaseProperty2>>& Entries() const { return m_map; }

  void CopyFrom(const CBCGPAppointmentPropertyList2& other);
  bool IsEqual(const CBCGPAppointmentPropertyList2& other) const;
  bool IsNotEqual(const CBCGPAppointmentPropertyList2& other) const { return !IsEqual(other); }

  // The count, then each id and its property as an archived object. Loading keeps the first of
  // two entries with the same id.
  void Serialize(CArchive& ar);

 private:
  std::map<uint32_t, std::unique_ptr<CBCGPAppointmentBaseProperty2>> m_map;
};

}  // namespace tolv
