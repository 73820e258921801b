#pragma once
// The answers every player asks for alike, a record table's top ten and its count, kept in
// memory so that most of them need no database at all. An answer is kept for `refresh`; a
// write through this instance drops its table's answers at once, so that a player who just
// wrote sees the row, and writes through other instances show within `refresh`. A read that
// began before a write never keeps its older answer.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace orvala::service {

class TableAnswers {
  public:
    explicit TableAnswers(std::chrono::milliseconds refresh) : refresh_(refresh) {}

    // The answer kept for (`table`, `question`), or `read`'s, kept from now on.
    std::string get(long long table, const std::string& question,
                    const std::function<std::string()>& read);
    // This instance has written to `table`: call it once the write is committed.
    void changed(long long table);

  private:
    using Clock = std::chrono::steady_clock;
    struct Answer {
        std::string text;
        Clock::time_point readAt;
    };

    std::chrono::milliseconds refresh_;
    std::mutex mutex_;
    std::map<std::pair<long long, std::string>, Answer> answers_;
    std::map<long long, std::uint64_t> writes_;  // by table, since the start
};

}  // namespace orvala::service
