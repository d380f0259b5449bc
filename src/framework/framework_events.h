// The records the framework's modules fire on the event bus: loads, shows, opens, web requests.
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/framework_event_args.h"

namespace framework {

// `UserData` is what the requester passed with its request, so it can recognise its own results.

class LoadDataTableSuccessEventArgs
    : public FrameworkEventArgs<LoadDataTableSuccessEventArgs, FrameworkEventId::LoadDataTableSuccess> {
  public:
    // The defaults of these fields double as the cleared state: Clear assigns a newly constructed
    // record, so strings become empty, a Duration of 1.5 returns to 0 and UserData holds nothing.
    std::string DataRowTypeName;
    std::string DataTableName;
    std::string DataTableAssetName;
    float Duration = 0.0f;  // seconds from request to success
    // Reading it takes a std::any_cast to the exact stored type; the pointer form of the cast
    // gives null on a mismatch or an empty value.
    std::any UserData;
};

// Its id is 1'000'002, one above the success record's, so a requester that wants both outcomes
// subscribes to both ids.
class LoadDataTableFailureEventArgs
    : public FrameworkEventArgs<LoadDataTableFailureEventArgs, FrameworkEventId::LoadDataTableFailure> {
  public:
    std::string DataRowTypeName;
    std::string DataTableName;
    std::string DataTableAssetName;
    std::string ErrorMessage;
    std::any UserData;
};

class LoadDictionarySuccessEventArgs
    : public FrameworkEventArgs<LoadDictionarySuccessEventArgs, FrameworkEventId::LoadDictionarySuccess> {
  public:
    std::string DictionaryName;
    std::string DictionaryAssetName;
    float Duration = 0.0f;
    std::any UserData;
};

// Handlers receive a const GameEventArgs&; as the id is fixed by the class, one subscribed to this
// EventId can downcast to this type to read the fields.
class LoadDictionaryFailureEventArgs
    : public FrameworkEventArgs<LoadDictionaryFailureEventArgs, FrameworkEventId::LoadDictionaryFailure> {
  public:
    std::string DictionaryName;
    std::string DictionaryAssetName;
    std::string ErrorMessage;
    std::any UserData;
};

class ShowEntitySuccessEventArgs
    : public FrameworkEventArgs<ShowEntitySuccessEventArgs, FrameworkEventId::ShowEntitySuccess> {
  public:
    int EntityId = 0;
    std::string EntityLogicTypeName;
    std::string EntityAssetName;
    std::string EntityGroupName;
    // The cast must name that same pointer type: asking for a pointer to a base class fails even
    // where the pointer itself would convert. Clearing the record drops the pointer, not the
    // entity.
    std::any Entity;  // the shown entity, as the entity module's own pointer type
    float Duration = 0.0f;
    std::any UserData;
};

// Has no Entity field, so a handler has to recognise the request by EntityId, the names or
// UserData.
class ShowEntityFailureEventArgs
    : public FrameworkEventArgs<ShowEntityFailureEventArgs, FrameworkEventId::ShowEntityFailure> {
  public:
    int EntityId = 0;
    std::string EntityLogicTypeName;
    std::string EntityAssetName;
    std::string EntityGroupName;
    std::string ErrorMessage;
    std::any UserData;
};

class OpenUIFormSuccessEventArgs
    : public FrameworkEventArgs<OpenUIFormSuccessEventArgs, FrameworkEventId::OpenUIFormSuccess> {
  public:
    int SerialId = 0;
    std::string UIFormAssetName;
    std::string UIGroupName;
    // As with the shown entity, the cast needs the exact pointer type, and clearing the record
    // leaves the form itself alone.
    std::any UIForm;  // the opened form, as the UI module's own pointer type
    float Duration = 0.0f;
    std::any UserData;
};

class OpenUIFormFailureEventArgs
    : public FrameworkEventArgs<OpenUIFormFailureEventArgs, FrameworkEventId::OpenUIFormFailure> {
  public:
    int SerialId = 0;
    std::string UIFormAssetName;
    std::string UIGroupName;
    // Carried by the failure record but not by the success one.
    bool PauseCoveredUIForm = false;
    std::string ErrorMessage;
    std::any UserData;
};

class LoadSceneSuccessEventArgs
    : public FrameworkEventArgs<LoadSceneSuccessEventArgs, FrameworkEventId::LoadSceneSuccess> {
  public:
    std::string SceneAssetName;
    float Duration = 0.0f;
    std::any UserData;
};

class LoadSceneFailureEventArgs
    : public FrameworkEventArgs<LoadSceneFailureEventArgs, FrameworkEventId::LoadSceneFailure> {
  public:
    // The scene records have no serial id, so results are matched by this name or by UserData.
    std::string SceneAssetName;
    std::string ErrorMessage;
    std::any UserData;
};

class LoadSceneUpdateEventArgs
    : public FrameworkEventArgs<LoadSceneUpdateEventArgs, FrameworkEventId::LoadSceneUpdate> {
  public:
    std::string SceneAssetName;
    float Progress = 0.0f;  // 0 to 1
    std::any UserData;
};

class LoadSceneDependencyAssetEventArgs
    : public FrameworkEventArgs<LoadSceneDependencyAssetEventArgs,
                                FrameworkEventId::LoadSceneDependencyAsset> {
  public:
    std::string SceneAssetName;
    std::string DependencyAssetName;
    int LoadedCount = 0;
    // Zero by default and after Clear, so code that divides LoadedCount by it has to handle 0
    // first.
    int TotalCount = 0;
    std::any UserData;
};

class WebRequestSuccessEventArgs
    : public FrameworkEventArgs<WebRequestSuccessEventArgs, FrameworkEventId::WebRequestSuccess> {
  public:
    int SerialId = 0;
    std::string WebRequestUri;
    // Belongs to the record, which Update clears once the handlers of a queued event have run. A
    // handler that needs the bytes later must copy them, because its const reference doesn't allow
    // moving them out. The length is the vector's size; no terminator is implied for text.
    std::vector<std::uint8_t> WebResponseBytes;
    std::any UserData;
};

class WebRequestFailureEventArgs
    : public FrameworkEventArgs<WebRequestFailureEventArgs, FrameworkEventId::WebRequestFailure> {
  public:
    // Matches a failure to its request even when several requests share one URI.
    int SerialId = 0;
    std::string WebRequestUri;
    std::string ErrorMessage;
    std::any UserData;
};

// Fired once when the asset system has finished initialising its resources.
class ResourceInitCompleteEventArgs
    : public FrameworkEventArgs<ResourceInitCompleteEventArgs, FrameworkEventId::ResourceInitComplete> {};

}  // namespace framework
