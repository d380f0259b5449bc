// Cost of the client side of a server command: building and encoding one request, and matching
// one reply among many pending commands.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/data_dir.h"
#include "engine/form_codec.h"
#include "server/command_delegate.h"
#include "server/command_service.h"
#include "server/gm_user_data.h"
#include "server/net_bonus_value.h"
#include "server/net_data.h"
#include "server/net_int_value.h"

namespace {

// The device id lives in the data directory; keep it out of the user's own.
class BenchDataDir {
  public:
    BenchDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zorvek-bench-net-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            mPath = pattern;
        }
        engine::DataDir::Set(mPath);
    }
    ~BenchDataDir() {
        engine::DataDir::Set({});
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    BenchDataDir(const BenchDataDir&) = delete;
    BenchDataDir& operator=(const BenchDataDir&) = delete;

  private:
    std::filesystem::path mPath;
};

class BonusDecoder : public zorvek::CommandDelegate {
  public:
    bool ExecuteCommand(zorvek::NetData& nd, std::string_view data) override {
        return nd.DeSerialize<zorvek::NetBonusValue>(data);
    }
};

// One "addCash" and one "playerLogin" (the largest request) from creation to the encoded body.
void BM_BuildAndEncodeEnvelope(benchmark::State& state) {
    const BenchDataDir dataDir;
    zorvek::NetData::PlayerId = "P0123456789ABCDEF";
    zorvek::GMUserData record;
    record.SetNickName("小明]");
    const bool login = state.range(0) == 1;
    for (auto _ : state) {
        zorvek::NetData nd = login ? zorvek::NetData("playerLogin", record, nullptr, false, true)
                                   : zorvek::NetData("addCash", zorvek::NetIntValue(3), nullptr, false, true);
        std::string body = engine::FormCodec::Encode("requestMsg=" + nd.Serialize());
        benchmark::DoNotOptimize(body.data());
    }
    zorvek::NetData::PlayerId.clear();
}
BENCHMARK(BM_BuildAndEncodeEnvelope)->Arg(0)->Arg(1);

// Parse, key lookup among 1,000 pending commands and decoding of the reply data.
void BM_MatchReplyAmongPending(benchmark::State& state) {
    const BenchDataDir dataDir;
    BonusDecoder decoder;
    zorvek::CommandDelegate::SetDelegate(&decoder);
    zorvek::CommandService service([](zorvek::NetData&) {});
    zorvek::NetData::m_currentIndex = 1;
    for (int i = 0; i < 1000; ++i) {
        service.AddExecuteCommand(
            std::make_shared<zorvek::NetData>("addCash", zorvek::NetIntValue(3), nullptr, false, true));
    }
    const std::string reply =
        R"({"responseMsg":{"command":"addCash","timestamp":500,"data":{"mMoney":25,"mPassLevelBonus":2,"mWalletId":"W1"}}})";
    for (auto _ : state) {
        benchmark::DoNotOptimize(service.GetNetDateFromList(reply));
    }
    zorvek::CommandDelegate::SetDelegate(nullptr);
}
BENCHMARK(BM_MatchReplyAmongPending);

}  // namespace
