#include "service/table_answers.h"

namespace orvala::service {

std::string TableAnswers::get(long long table, const std::string& question,
                              const std::function<std::string()>& read) {
    if (refresh_.count() <= 0) return read();
    std::uint64_t writesBefore;
    {
        std::lock_guard lock(mutex_);
        const auto it = answers_.find({table, question});
        if (it != answers_.end() && Clock::now() - it->second.readAt < refresh_)
            return it->second.text;
        writesBefore = writes_[table];
    }
    const Clock::time_point readAt = Clock::now();
    std::string text = read();
    std::lock_guard lock(mutex_);
    if (writes_[table] == writesBefore) answers_[{table, question}] = Answer{text, readAt};
    return text;
}

void TableAnswers::changed(long long table) {
    std::lock_guard lock(mutex_);
    ++writes_[table];
    for (auto it = answers_.lower_bound({table, std::string()});
         it != answers_.end() && it->first.first == table;)
        it = answers_.erase(it);
}

}  // namespace orvala::service
