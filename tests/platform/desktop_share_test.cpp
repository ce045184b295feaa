/*
 * Drives the desktop share through the Java bridge: a helper builds an intent object, fills it in
 * and starts it on the player activity, and the tests then read what desktop_share() recorded and
 * which notice it shows. The clipboard is a callback that a test may install, so no real clipboard
 * is needed. The share state outlasts a single test, so the fixture clears it before and after.
 * The last test checks the bridge's own error texts.
 */
#include <gtest/gtest.h>

#include "engine_fixture.hpp"
#include "platform/desktop_share.hpp"
#include "platform/java_bridge.hpp"

namespace vandor::testing {
namespace {

class DesktopShareTest : public EngineTest {
  protected:
    DesktopShareTest() { desktop_share().forget(); }
    ~DesktopShareTest() override {
        // A test's writer may capture its local variables by reference, so it must not outlive the
        // test.
        desktop_share().set_clipboard_writer({});
        desktop_share().forget();
    }

    // The share sheet's calls, as the share button makes them.
    static void send_text(const std::string& text, const std::string& type = "text/plain") {
        const JavaClass intent_class(kIntentClass);
        auto intent = std::make_shared<JavaObject>(kIntentClass);
        intent->call("setAction", {intent_class.get_static("ACTION_SEND")});
        intent->call("putExtra", {intent_class.get_static("EXTRA_TEXT"), text});
        intent->call("setType", {type});
        const JavaValue activity = JavaClass(kPlayerClass).get_static("currentActivity");
        std::get<std::shared_ptr<JavaObject>>(activity)->call("startActivity", {intent});
    }
};

TEST_F(DesktopShareTest, APlainTextReachesTheClipboardWithAFewSecondsNotice) {
    std::vector<std::string> clipboard;
    desktop_share().set_clipboard_writer([&](const std::string& text) {
        clipboard.push_back(text);
        return true;
    });
    // Sixty frames of 1/60 s put the share about a second in, so a notice timed from zero would
    // end too early below.
    frames(60);
    send_text("Play\n https://example.invalid");
    ASSERT_EQ(clipboard, std::vector<std::string>{"Play\n https://example.invalid"});
    EXPECT_EQ(desktop_share().shared_texts(), clipboard);
    const double now = engine->clock().real_time();
    EXPECT_EQ(desktop_share().notice_at(now), DesktopShare::kCopiedNotice);
    // The notice covers a half-open span: still there 0.01 s before kNoticeSeconds, gone exactly
    // at it.
    EXPECT_TRUE(desktop_share().notice_at(now + DesktopShare::kNoticeSeconds - 0.01));
    EXPECT_FALSE(desktop_share().notice_at(now + DesktopShare::kNoticeSeconds));
}

TEST_F(DesktopShareTest, WithoutAClipboardTheShareIsRecordedAndNoticeSaysSo) {
    EXPECT_FALSE(desktop_share().notice_at(0.0));
    send_text("hello");
    EXPECT_EQ(desktop_share().shared_texts(), std::vector<std::string>{"hello"});
    EXPECT_EQ(desktop_share().notice_at(engine->clock().real_time()),
              DesktopShare::kNoClipboardNotice);
}

TEST_F(DesktopShareTest, AnIntentTheDesktopCannotTakeIsLoggedAndNotShared) {
    // The text extra is set here too; only the type differs from a share that succeeds.
    send_text("a picture", "image/png");
    EXPECT_TRUE(desktop_share().shared_texts().empty());
    EXPECT_TRUE(
        logged("Java bridge: no desktop application for the intent android.intent.action.SEND"));
}

TEST_F(DesktopShareTest, UnknownClassesAndMembersAreErrorsThatNameThem) {
    // Returns the error's text, or "no error" when nothing is thrown, so a missing error shows up
    // as a failed comparison.
    const auto message = [](auto&& body) {
        try {
            body();
        } catch (const EngineError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([] { JavaObject("android.net.Uri"); }),
              "Java bridge: cannot make an object of class android.net.Uri");
    EXPECT_EQ(message([] { JavaClass(kIntentClass).get_static("EXTRA_STREAM"); }),
              "Java bridge: no static field android.content.Intent.EXTRA_STREAM");
    EXPECT_EQ(message([] { JavaObject(kIntentClass).call("setData", {std::string("x")}); }),
              "Java bridge: no method android.content.Intent.setData for these arguments");
    // Arguments are counted from 1 in the message, so the missing second one is argument 2.
    EXPECT_EQ(message([] { JavaObject(kIntentClass).call("putExtra", {std::string("key")}); }),
              "Java bridge: android.content.Intent.putExtra needs a text as argument 2");
}

}  // namespace
}  // namespace vandor::testing
