/*
 * Runs `AssetLoader` on fake loads and checks the order of what happens. `StartLoad`, `FinishLoad`
 * and the callbacks of a request stand in for the platform and the game, and they append words to
 * `mTrace`. `Run` steps the frame loop and the loader together, then hands out the trace and
 * empties it, so a test compares one string per stage. The loader's state is static, which is why
 * `TearDown` resets it.
 */
#include "engine/assets/AssetLoader.h"

#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "engine/assets/AssetFailures.h"
#include "engine/assets/AssetLoaderInfo.h"
#include "engine/assets/AssetLoaderSceneObject.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "tests/support/LogCapture.h"

namespace Quarn {
namespace {

using Platform::FrameLoop;
using Platform::Node;
using Platform::Scene;
using Params = AssetLoading::Params;

/// Takes two polls.
struct FakeOperation : Platform::AsyncOperation {
    std::string Path;
    int Polls = 0;

    bool Poll() override { return ++Polls > 1; }
};

class AssetLoaderTest : public testing::Test {
public:
    void SetUp() override {
        AssetLoading::LoadAssetCallback = {this, &AssetLoaderTest::StartLoad};
        AssetLoading::GetAssetCallback = &FinishLoad;
        AssetLoader::Info() = AssetLoaderInfo({1, 0, 0}, 0);
        // "loop" and "pool" need each other, and "orphan" needs "unlisted", which has no entry
        // here. Those are the two ways in which dependencies can be impossible to meet.
        const std::map<std::string, std::vector<std::string>> dependencies{
            {"font", {}},   {"atlas", {}},      {"window", {"font", "atlas"}},    {"empty", {}},
            {"throws", {}}, {"loop", {"pool"}}, {"orphan", {"font", "unlisted"}}, {"pool", {"loop"}},
        };
        for (const auto& [path, needs] : dependencies) {
            AssetLoader::Info().AssetMetas->Add(path, {.Dependencies = needs});
        }
    }

    void TearDown() override {
        AssetLoader::Reset();
        FrameLoop::Reset();
    }

    AssetLoading::Started StartLoad(const AssetLoaderPath& path) {
        // Written before the throw, so a load that fails to start still leaves its "load:" in the
        // trace.
        mTrace += "load:" + path.Value + " ";
        if (path.Value == "throws") {
            throw IOError("disk on fire");
        }
        auto operation = std::make_unique<FakeOperation>();
        operation->Path = path.Value;
        return operation;
    }

    static AssetLoading::Result FinishLoad(Platform::AsyncOperation* operation) {
        const std::string& path = static_cast<FakeOperation*>(operation)->Path;
        // The cast holds because `StartLoad` creates no other kind of operation. A null result
        // plays a load that finishes without an asset.
        return path == "empty" ? nullptr : std::make_shared<Platform::Template>(std::make_unique<Node>(path));
    }

    void Request(const char* path, const std::string& label, const AssetLoadReference& reference = {}) {
        AssetLoader::Load(reference, path, {this, &AssetLoaderTest::OnComplete}, {this, &AssetLoaderTest::OnFailure},
                          label);
    }

    void OnComplete(const Params& params) {
        mTrace += "done:" + std::any_cast<std::string>(params.UserData) + " ";
        if (mAfterComplete) {
            // Empties the member before the call, so the hook runs once even if it throws or leads
            // to another completion.
            std::exchange(mAfterComplete, nullptr)();
        }
    }

    void OnFailure(const Params& params) { mTrace += "failed:" + std::any_cast<std::string>(params.UserData) + " "; }

    void OnReported(const std::string& path, const std::string&) { mTrace += "reported:" + path + " "; }

    Task<> Await(const char* path) {
        try {
            mTrace += "awaited:" + (co_await AssetLoader::Load({}, path))->Path.Value + " ";
        } catch (const CanceledError&) {
            mTrace += "canceled ";
        }
    }

    /// Answers what has happened since the last call.
    std::string Run(int frames = 10) {
        // With zero frames nothing is stepped, and the answer is what happened directly inside the
        // calls made since the last `Run`.
        for (int i = 0; i < frames; ++i) {
            FrameLoop::Step(0.1F);
            AssetLoader::Update();
        }
        return std::exchange(mTrace, {});
    }

    Testing::LogCapture mLog;
    std::string mTrace;
    std::function<void()> mAfterComplete;
    TaskScope mTasks;
};

TEST_F(AssetLoaderTest, LoadsOnceAfterTheDependenciesAndAnswersTheLastRequestFirst) {
    // The two spellings differ in case but share one load, and the dependencies load in their
    // listed order before the window itself.
    Request("Window", "first");
    Request("WINDOW", "second");
    EXPECT_EQ(Run(), "load:font load:atlas load:window done:second done:first ");

    // For an asset that is already loaded, the awaiting task gets its answer without a frame,
    // while a callback waits for the next one.
    mTasks.Start(Await("window"));
    Request("window", "third");
    EXPECT_EQ(Run(0), "awaited:window ");
    EXPECT_EQ(Run(1), "done:third ");
}

TEST_F(AssetLoaderTest, ALoadThatCannotSucceedFailsEveryoneWhoWaits) {
    // In order: not in the index, a null result, an exception at the start, a missing dependency
    // and a circle. The awaiting task asked last, so its "canceled" comes before "failed:request".
    for (const char* path : {"unlisted", "empty", "throws", "orphan", "loop"}) {
        Request(path, "request");
        mTasks.Start(Await(path));
        EXPECT_TRUE(Run().ends_with("canceled failed:request ")) << path;
        EXPECT_TRUE(mLog.Contains("not found asset: " + std::string(path))) << path;
        EXPECT_TRUE(AssetLoader::AssetLoadings().IsEmpty()) << path;
    }
    EXPECT_TRUE(mLog.Contains("disk on fire"));
}

TEST_F(AssetLoaderTest, AClaimTakesTheFailuresOfItsAssetsAndOfTheirDependenciesAlone) {
    AssetFailures::Callback = {this, &AssetLoaderTest::OnReported};
    {
        // The claim names "Orphan" in another case than the request. While it lives, the failures
        // of "orphan" and "unlisted" stay out of the trace, but that of "throws" is still
        // reported.
        const AssetFailures::Claim claim{"Orphan"};
        Request("orphan", "claimed");
        Request("throws", "other");
        EXPECT_EQ(Run(), "load:font load:throws reported:throws failed:other failed:claimed ");
        // The missing dependency fails before the asset that needs it, so it is the first failure
        // the claim holds.
        EXPECT_EQ(claim.First(), "unlisted: the index does not list it");
    }
    // The claim has ended, so both failures are now reported. There is no "load:font" this time,
    // because the font stayed loaded from the first request.
    Request("orphan", "unclaimed");
    EXPECT_EQ(Run(), "reported:unlisted reported:orphan failed:unclaimed ");
}

TEST_F(AssetLoaderTest, ARequestFailsWhenItsOwnerEndsWhileItWaits) {
    Node& owner = Scene::Root().AddChild("owner");
    const AssetLoadReference reference = &owner;
    Request("font", "lost", reference);
    owner.DestroyNow();
    // The reference already points to a dead node when this request is made. It then counts as a
    // request without an owner and succeeds, whereas "lost" had a living owner at the start and
    // fails.
    Request("font", "never owned", reference);
    EXPECT_EQ(Run(), "load:font done:never owned failed:lost ");
    EXPECT_TRUE(AssetLoader::AssetLoadeds()["font"]->References.empty());
}

TEST_F(AssetLoaderTest, ACallbackMayThrowWithdrawOthersAndAskAgain) {
    Request("font", "withdrawn");
    Request("font", "second");
    Request("font", "third");
    mAfterComplete = [this] {
        // Takes back one request with this callback, the oldest. "second" uses the same callback
        // and is still answered, despite the exception thrown below.
        AssetLoader::RemoveLoading("font", {this, &AssetLoaderTest::OnComplete});
        // A request made inside a callback joins a later round: "again" is not answered along with
        // "second" but in the frame after these three.
        Request("font", "again");
        throw Error("clumsy");
    };
    EXPECT_EQ(Run(3), "load:font done:third done:second ");
    EXPECT_EQ(Run(1), "done:again ");
    EXPECT_TRUE(mLog.Contains("call complete error: "));
}

TEST_F(AssetLoaderTest, WithdrawnRequestsGetNoAssetWhileTheLoadGoesOn) {
    Node& owner = Scene::Root().AddChild("owner");
    mTasks.Start(Await("font"));
    Request("font", "owned", &owner);
    // The blank path does not keep this from finding the awaited request for "font": its task is
    // canceled before the load even starts.
    AssetLoader::RemoveLoading(" ", &AssetLoader::OnAwaitedLoadComplete);
    // Giving up the reference also withdraws the waiting request, so "owned" appears in the trace
    // neither as done nor as failed. The second call finds nothing left and answers false.
    EXPECT_TRUE(AssetLoader::RemoveAssetReference("font", &owner));
    EXPECT_FALSE(AssetLoader::RemoveAssetReference("font", &owner));
    EXPECT_EQ(Run(), "canceled load:font ");

    // Without force, the loader refuses to drop the asset although nobody refers to it; with
    // force, it does.
    EXPECT_FALSE(AssetLoader::Unload(AssetLoader::AssetLoadeds()["font"], false));
    EXPECT_TRUE(AssetLoader::Unload(AssetLoader::AssetLoadeds()["font"], true));
}

TEST_F(AssetLoaderTest, AnAssetAndItsDependenciesStayUntilTheLastOwnerLetsGo) {
    AssetLoadReferenceable& holder = AssetLoadReferenceable::Pool().Create();
    Request("font", "pooled", &holder);
    Node& node = AssetLoaderSceneObject::Create("window", Scene::Root()).GetNode();
    // 300 frames of 0.1 seconds are 30 seconds, so the assets stay because they have owners and
    // not because they were just loaded. The three are the window and its two dependencies.
    Run(300);
    EXPECT_EQ(node.Child(0).Name(), "window");
    EXPECT_EQ(AssetLoader::AssetLoadeds().Count(), 3);

    node.Destroy();
    // The window goes and releases what it needed. The atlas has no other owner and goes too, but
    // the font is still held by `holder`.
    Run(200);
    EXPECT_EQ(AssetLoader::AssetLoadeds().Keys(), std::vector<std::string>{"font"});

    AssetLoadReferenceable::Pool().Release(holder);
    Run(100);
    EXPECT_TRUE(AssetLoader::AssetLoadeds().IsEmpty());
}

} // namespace
} // namespace Quarn
