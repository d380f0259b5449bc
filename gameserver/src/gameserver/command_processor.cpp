/*
 * Takes a posted body through decoding, envelope parsing, a name check and the handler lookup, and
 * ends with an outcome that holds both the HTTP reply and the facts for the log. Every stage of
 * Handle can end the request early through Failed, which gives all failures the same shape. The
 * handler table is filled through Register beforehand and only read by Handle, which keeps its
 * other state in local variables.
 */
#include "gameserver/command_processor.h"

#include <exception>
#include <optional>
#include <utility>

#include "gameserver/body_codec.h"
#include "gameserver/reply.h"

namespace gameserver {
namespace {

constexpr int kHttpOk = 200;
constexpr int kHttpBadRequest = 400;
constexpr int kHttpPayloadTooLarge = 413;

// The reply is built from the code alone; the detail goes only into the outcome, so the text of an
// exception does not reach the client.
CommandOutcome Failed(int httpStatus, std::string_view command, const Json& timestamp, ErrorCode code,
                      std::string detail, std::string playerId = {}) {
    CommandOutcome outcome;
    outcome.mHttpStatus = httpStatus;
    outcome.mBody = FailureReply(command, timestamp, code);
    outcome.mCommand = std::string(command);
    outcome.mPlayerId = std::move(playerId);
    outcome.mError = ToInt(code);
    outcome.mDetail = std::move(detail);
    return outcome;
}

}  // namespace

void CommandProcessor::Register(std::string name, CommandFunction handler) {
    m_Handlers.insert_or_assign(std::move(name), std::move(handler));
}

CommandOutcome CommandProcessor::TooLarge(std::string_view pathCommand) {
    return Refused(kHttpPayloadTooLarge, pathCommand, ErrorCode::RequestTooLarge, "body over the size limit");
}

CommandOutcome CommandProcessor::Refused(int httpStatus, std::string_view pathCommand, ErrorCode code,
                                         std::string detail) {
    return Failed(httpStatus, pathCommand, Json(), code, std::move(detail));
}

CommandOutcome CommandProcessor::Handle(std::string_view pathCommand, std::string_view body) const {
    // Tested before decoding, so an oversized body costs no further work. Exactly 65536 bytes
    // still pass.
    if (body.size() > kMaxBodyBytes) {
        return TooLarge(pathCommand);
    }
    // Without a readable envelope there is no serial to answer to, so the client could not
    // match a 200 reply anyway: say so at the HTTP level.
    const std::optional<std::string> text = DecodeRequestBody(body);
    if (!text) {
        return Failed(kHttpBadRequest, pathCommand, Json(), ErrorCode::MalformedRequest,
                      "body is not percent-encoded \"requestMsg=\" form data");
    }
    RequestEnvelope envelope;
    const EnvelopeStatus status = RequestEnvelope::Parse(*text, envelope);
    if (status == EnvelopeStatus::Unreadable) {
        return Failed(kHttpBadRequest, pathCommand, Json(), ErrorCode::MalformedRequest,
                      "envelope is not a JSON object");
    }
    // A malformed envelope may lack its command, and then the address names the reply. The view
    // points into the envelope or the caller's text, both of which outlive its use here.
    const std::string_view command = envelope.mCommand.empty() ? pathCommand : envelope.mCommand;
    if (status == EnvelopeStatus::Malformed) {
        return Failed(kHttpOk, command, envelope.mTimestamp, ErrorCode::MalformedRequest,
                      "envelope member missing or of the wrong type", envelope.mPlayerId);
    }
    if (envelope.mCommand != pathCommand) {
        return Failed(kHttpOk, command, envelope.mTimestamp, ErrorCode::MalformedRequest,
                      "envelope command differs from the address", envelope.mPlayerId);
    }
    const auto handler = m_Handlers.find(envelope.mCommand);
    if (handler == m_Handlers.end()) {
        return Failed(kHttpOk, command, envelope.mTimestamp, ErrorCode::UnknownCommand,
                      Describe(ErrorCode::UnknownCommand), envelope.mPlayerId);
    }
    CommandResult result;
    // Turns a handler's exception into a reply with ServerFailure, so one failing command does not
    // throw into the HTTP layer.
    try {
        result = handler->second(envelope);
    } catch (const std::exception& error) {
        return Failed(kHttpOk, command, envelope.mTimestamp, ErrorCode::ServerFailure, error.what(),
                      envelope.mPlayerId);
    }
    // The player id comes from the result and not from the envelope, so a handler decides which
    // player the log names.
    if (result.mError) {
        return Failed(kHttpOk, command, envelope.mTimestamp, *result.mError, Describe(*result.mError),
                      std::move(result.mPlayerId));
    }
    // The status 200 and the error 0 are the defaults of CommandOutcome and are left as they are.
    CommandOutcome outcome;
    outcome.mBody = SuccessReply(command, envelope.mTimestamp, result.mData);
    outcome.mCommand = std::string(command);
    outcome.mPlayerId = std::move(result.mPlayerId);
    return outcome;
}

}  // namespace gameserver
