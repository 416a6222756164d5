// The service cores the economy stands on: the text rules of synced values and the analytics
// event call with its safe names.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Engine.h"
#include "services/analytics/AnalyticsManager.hpp"
#include "services/cloudprefs/TypeConversion.hpp"

using namespace plat;
namespace cloud = Quillfen::CloudPlayerPrefs;

namespace {

// KeepNumbers keeps digits and dots and drops the rest, the minus sign included: "-20 Gems.5"
// becomes "20.5", so a negative value would lose its sign. A number with two dots reads as 0
// instead of its leading part.
TEST(SyncedValueText, ConversionsFollowTheStoredForms) {
  EXPECT_FALSE(cloud::TypeConversion::GetBool("true")) << "only the stored forms count";
  EXPECT_TRUE(cloud::TypeConversion::GetBool("t"));
  EXPECT_TRUE(cloud::TypeConversion::GetBool("1"));
  EXPECT_FALSE(cloud::TypeConversion::GetBool("f"));
  EXPECT_FLOAT_EQ(cloud::TypeConversion::GetFloat("1.5"), 1.5f);
  EXPECT_FLOAT_EQ(cloud::TypeConversion::GetFloat("1.2.3"), 0);
  EXPECT_EQ(cloud::TypeConversion::KeepNumbers(""), "");
  EXPECT_EQ(cloud::TypeConversion::KeepNumbers("-20 Gems.5"), "20.5");
}

TEST(Analytics, EventsReachTheAttachedSinkWithSafeNames) {
  Engine engine;
  // Letters become lower case, while the space, the dot and the exclamation mark are removed, not
  // replaced. Colons and underscores stay, so the levels of a name such as "overlay:open" survive.
  EXPECT_EQ(AnalyticsManager::MakeEventNameSafe("Room 12.B!"), "room12b");
  EXPECT_EQ(AnalyticsManager::MakeEventNameSafe("overlay:open:Settings_2"), "overlay:open:settings_2");
  AnalyticsManager* analytics = AnalyticsManager::script();
  ASSERT_NE(analytics, nullptr);
  EXPECT_TRUE(analytics->_submitData);
  std::vector<std::pair<std::string, std::optional<float>>> sent;
  // Declared after the vector, so the subscription's owner is destroyed before the list its
  // callback writes to.
  LifetimeToken token;
  analytics->OnEventTracked.Subscribe(
      Owner(token), ListenerKey("sink"),
      [&](const std::string& name, std::optional<float> v) { sent.emplace_back(name, v); });
  analytics->TrackEvent("playdata:running");
  analytics->TrackEvent("playdata:score", 42.0f);
  ASSERT_EQ(sent.size(), 2u);
  // An event tracked without a value arrives as an empty optional, which keeps it distinct from an
  // event whose value is 0.
  EXPECT_EQ(sent[0], std::make_pair(std::string("playdata:running"), std::optional<float>()));
  EXPECT_EQ(sent[1], std::make_pair(std::string("playdata:score"), std::optional<float>(42.0f)));
}

}  // namespace
