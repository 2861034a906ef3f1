#pragma once

#include "platform/HttpClient.h"

#include <QList>
#include <QUrl>
#include <memory>

// A network client whose requests wait until the test answers them, as a server that takes its
// time: nothing completes on its own. It keeps no cap of its own, as a careless client would not,
// so a body over the cap reaches whoever asked. Shared with the test through a pointer, since the
// platform owns the client it makes.
class FakeHttpClient : public platform::HttpClient {
public:
    struct Asked {
        QUrl url;
        qint64 maxBodyBytes = 0;
        Done done;
        bool aborted = false;
        bool answered = false;
        bool open() const { return !aborted && !answered; }
    };

    struct Record {
        QList<Asked> requests;
        // Requests that were neither answered nor aborted.
        int open() const {
            int count = 0;
            for (const Asked& asked : requests)
                count += asked.open() ? 1 : 0;
            return count;
        }
    };

    explicit FakeHttpClient(std::shared_ptr<Record> record)
        : m_record(std::move(record)) {}

    Request get(const QUrl& url, qint64 maxBodyBytes, Done done) override {
        m_record->requests.append({url, maxBodyBytes, std::move(done)});
        return Request(m_record->requests.size());
    }
    void abort(Request request) override { m_record->requests[qsizetype(request) - 1].aborted = true; }

    // Answers the open request for `url` with 200 and `body`.
    static bool answer(Record& record, const QUrl& url, const QByteArray& body) {
        for (Asked& asked : record.requests) {
            if (asked.url != url || !asked.open())
                continue;
            asked.answered = true;
            platform::HttpResult result;
            result.ok = true;
            result.status = 200;
            result.body = body;
            asked.done(result);
            return true;
        }
        return false;
    }

private:
    std::shared_ptr<Record> m_record;
};
