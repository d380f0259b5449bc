/*
 * Turns the text of a store address into a kind and a target, and hides passwords when an address
 * is shown. PasswordSpans finds the secret byte ranges; MaskPassword replaces them, and
 * HasPassword only asks whether there are any. Parse masks the text it rejects as well, so its
 * error message goes through the same search.
 */
#include "gameserver/store_address.h"

#include <fmt/format.h>

#include <vector>

namespace gameserver {
namespace {

constexpr std::string_view kSqliteScheme = "sqlite:";
constexpr std::string_view kPostgresSchemes[] = {"postgresql://", "postgres://"};
constexpr std::string_view kMask = "***";

// A half-open byte range: mEnd is one past the last byte.
struct Span {
    std::size_t mBegin = 0;
    std::size_t mEnd = 0;
};

// Where the passwords of a URI are: after the user's colon, and the values of "password=" parameters.
std::vector<Span> PasswordSpans(std::string_view address) {
    std::vector<Span> spans;
    const std::size_t schemeEnd = address.find("://");
    if (schemeEnd == std::string_view::npos) {
        return spans;
    }
    const std::size_t authority = schemeEnd + 3;
    // Without a path, query or fragment the search gives npos, which std::min cuts to the text's
    // length.
    const std::size_t authorityEnd = std::min(address.find_first_of("/?#", authority), address.size());
    // The last '@' ends the user part, so a password containing '@' is covered whole.
    const std::size_t at = address.substr(0, authorityEnd).rfind('@');
    if (at != std::string_view::npos && at >= authority) {
        const std::size_t colon = address.substr(0, at).find(':', authority);
        if (colon != std::string_view::npos) {
            spans.push_back({colon + 1, at});
        }
    }
    const std::size_t query = address.find('?', authority);
    // `start` stands on the '?' or '&' before a parameter; the loop ends once `end` reaches the
    // text's length.
    for (std::size_t start = query; start != std::string_view::npos && start < address.size();) {
        const std::size_t end = std::min(address.find('&', start + 1), address.size());
        const std::string_view parameter = address.substr(start + 1, end - start - 1);
        if (parameter.starts_with("password=")) {
            // 9 is the length of "password=".
            spans.push_back({start + 1 + 9, end});
        }
        start = end;
    }
    return spans;
}

}  // namespace

std::optional<StoreAddress> StoreAddress::Parse(std::string_view text, std::string& error) {
    // A bare "sqlite:" has no path and falls through to the error.
    if (text.starts_with(kSqliteScheme) && text.size() > kSqliteScheme.size()) {
        return StoreAddress{Kind::Sqlite, std::string(text.substr(kSqliteScheme.size()))};
    }
    for (std::string_view scheme : kPostgresSchemes) {
        if (text.starts_with(scheme)) {
            return StoreAddress{Kind::Postgres, std::string(text)};
        }
    }
    error = fmt::format("--db '{}' is not supported: give sqlite:PATH or postgresql://USER@HOST:PORT/DB",
                        MaskPassword(text));
    return std::nullopt;
}

std::string StoreAddress::Masked() const {
    return mKind == Kind::Sqlite ? mTarget : MaskPassword(mTarget);
}

bool StoreAddress::HasPassword() const {
    return mKind == Kind::Postgres && !PasswordSpans(mTarget).empty();
}

std::string MaskPassword(std::string_view address) {
    std::string masked;
    std::size_t copied = 0;
    // The spans come in ascending order without overlap, so one pass copies the text between them;
    // with no span the address comes back unchanged.
    for (const Span& span : PasswordSpans(address)) {
        masked.append(address.substr(copied, span.mBegin - copied)).append(kMask);
        copied = span.mEnd;
    }
    return masked.append(address.substr(copied));
}

}  // namespace gameserver
