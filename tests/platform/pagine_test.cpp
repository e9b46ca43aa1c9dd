// The reports as pages, for a printer that is drawn on page by page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/printer_backend.h"

namespace {

using Pagine = std::vector<std::vector<std::string>>;

TEST(PagineDiStampa, AFormFeedOrAFullPageBeginsTheNext)
{
    struct Caso {
        const char* cosa;
        std::string testo;
        // Lines a page holds. With 2, five lines make pages of 2, 2 and 1, and a form feed right
        // after the second line adds no blank page.
        int righe;
        // Empty text still expects one page: {{}} is a list holding one page without lines, not an
        // empty list.
        Pagine pagine;
    } casi[] = {
        {"nothing", "", 66, {{}}},
        {"one line without its end", "a", 66, {{"a"}}},
        {"empty lines kept", "a\n\nb\n", 66, {{"a", "", "b"}}},
        {"a form feed after the last line", "a\nb\n\f", 66, {{"a", "b"}}},
        {"a form feed between pages", "a\n\fb\n", 66, {{"a"}, {"b"}}},
        {"a form feed in a line ends it", "a\fb\n", 66, {{"a"}, {"b"}}},
        {"no sheet for nothing", "\f\fa\n\f\f", 66, {{"a"}}},
        {"a full page", "1\n2\n3\n4\n5\n", 2, {{"1", "2"}, {"3", "4"}, {"5"}}},
        {"a full page then a form feed", "1\n2\n\f3\n", 2, {{"1", "2"}, {"3"}}},
        {"characters kept", "3\xC2\xB0 Giornata \xE2\x95\x94\n", 66, {{"3\xC2\xB0 Giornata \xE2\x95\x94"}}},
    };
    // Whole nested lists are compared, so an extra blank page or a lost empty line fails the row.
    for (const auto& c : casi)
        EXPECT_EQ(plat::job_pages(c.testo, c.righe), c.pagine) << c.cosa;
}

}  // namespace
