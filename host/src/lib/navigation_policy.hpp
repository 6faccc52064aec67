#pragma once
// Where a window of the host may go: it shows the application's own pages and nothing else.
#include <string_view>

namespace qm {

enum class Navigation {
    Allow,        // a page of the application, in the same window
    Refuse,       // stays where it is
    OpenOutside,  // refused here, handed to the desktop's browser
};

// `new_window`: a link with a target or window.open, which never gets a web view of its own.
// `clicked`: the user followed a link or the page acted on a user gesture.
Navigation judge_navigation(std::string_view uri, std::string_view page_origin, bool new_window, bool clicked);

}  // namespace qm
