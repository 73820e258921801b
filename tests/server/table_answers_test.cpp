// The answers kept in memory: a read overtaken by a write of its table keeps nothing.

#include <gtest/gtest.h>

#include "service/table_answers.h"

namespace orvala::service {
namespace {

TEST(TableAnswers, AReadOvertakenByAWriteIsNotKept) {
    TableAnswers answers(std::chrono::hours(1));
    int reads = 0;
    const auto get = [&](long long table, std::string text) {
        return answers.get(table, "list", [&] {
            ++reads;
            return text;
        });
    };
    // A write lands while the first reader is in the database: its older answer is not kept.
    EXPECT_EQ(answers.get(55, "list",
                          [&] {
                              ++reads;
                              answers.changed(55);
                              return std::string("old");
                          }),
              "old");
    EXPECT_EQ(get(55, "new"), "new");
    EXPECT_EQ(get(55, "later"), "new") << "kept";
    EXPECT_EQ(get(155, "other"), "other") << "each table its own";
    answers.changed(155);
    EXPECT_EQ(get(55, "later"), "new") << "a write to another table drops nothing here";
    EXPECT_EQ(reads, 3);
}

}  // namespace
}  // namespace orvala::service
