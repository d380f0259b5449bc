// An upload request: the upload kind and the record uploaded, {"mType":"1","mData":{...}}.
#pragma once

#include <string>
#include <utility>

#include "engine/json_record.h"

namespace zorvek {

template <typename T>
class UploadData {
  public:
    const std::string& Type() const { return mType; }
    void SetType(std::string type) { mType = std::move(type); }
    const T& Data() const { return mData; }
    void SetData(T data) { mData = std::move(data); }

  private:
    std::string mType;
    T mData{};

    ZV_JSON_RECORD(UploadData, mType, mData)
};

}  // namespace zorvek
