/*
 * Adds the title card by copying its screen template under the interface root.
 */
#include "content/UiContent.hpp"

#include "content/UiBuild.hpp"

namespace content {

plat::Object& AddTitleCard(plat::Object& uiRoot) { return Screen(uiRoot, kTitleCardTemplate, "TitleCard"); }

}  // namespace content
