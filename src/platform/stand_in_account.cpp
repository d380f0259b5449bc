/*
 * Keeps one login record as JSON in a file of the given directory. Load returns it only when it
 * parses and has an open id; Create makes a fresh record and writes it over whatever is there, so
 * calling Create without trying Load first replaces a saved account.
 */
#include "platform/stand_in_account.h"

#include <fstream>
#include <iterator>
#include <random>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/json_record.h"
#include "engine/log.h"

namespace zorvek {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::size_t kOpenIdLength = 28;

// Written beside and renamed into place, so a killed process never leaves half an account.
bool Save(const std::filesystem::path& path, const std::string& text) {
    // The temporary file lies in the same directory, so the rename stays within one file system
    // and does not turn into a copy.
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream file(temporary, std::ios::out | std::ios::trunc | std::ios::binary);
        file << text;
        // A failed open or write shows up here too, because the stream keeps its error state; the
        // old account file is then untouched.
        if (!file.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

}  // namespace

std::optional<NetLoginData> StandInAccount::Load(const std::filesystem::path& directory) {
    const std::filesystem::path path = directory / kFileName;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    NetLoginData account;
    if (!engine::FromJson(text, account) || account.OpenId().empty()) {
        engine::Log::Warning("The stand-in WeChat account '{0}' can not be read; a new one is made.",
                             path.string());
        return std::nullopt;
    }
    return account;
}

NetLoginData StandInAccount::Create(const std::filesystem::path& directory, std::string nickName) {
    NetLoginData account(MakeOpenId(),
                         nickName.empty() ? std::string(kDefaultNickName) : std::move(nickName));
    const std::filesystem::path path = directory / kFileName;
    if (!Save(path, engine::ToJson(account))) {
        engine::Log::Error("Can not save the stand-in WeChat account to '{0}'.", path.string());
    }
    return account;
}

std::string StandInAccount::MakeOpenId() {
    std::random_device entropy;
    // Both bounds are inclusive, hence the - 1: indices 0 to 63 for 64 characters.
    std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
    std::string id = "o";
    while (id.size() < kOpenIdLength) id.push_back(kAlphabet[pick(entropy)]);
    return id;
}

}  // namespace zorvek
