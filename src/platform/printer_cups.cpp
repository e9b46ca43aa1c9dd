#include "platform/printer_cups.h"

#include <cups/cups.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/cp437.h"
#include "platform/wake.h"

namespace plat {

namespace {

// A request that runs past its time is abandoned, not waited for again.
int give_up(http_t*, void*) { return 0; }

// The library's time limit is for each wait on the server; a server that
// sends a byte now and then, or a header without end, never lets one run
// out. A whole request therefore has a deadline of its own, after which the
// connection is cut under the library's feet, and every call on it fails.
// A request given up by the program is cut the same way, at once.
class Deadline {
public:
    Deadline(http_t* http, int ms)
        : watcher_([this, http, ms] {
              std::unique_lock<std::mutex> l(m_);
              cv_.wait_for(l, std::chrono::milliseconds(ms), [this] { return done_ || cut_; });
              if (!done_)
                  ::shutdown(httpGetFd(http), SHUT_RDWR);
          })
    {
    }
    void cut()
    {
        {
            std::lock_guard<std::mutex> l(m_);
            cut_ = true;
        }
        cv_.notify_all();
    }
    ~Deadline()
    {
        {
            std::lock_guard<std::mutex> l(m_);
            done_ = true;
        }
        cv_.notify_all();
        watcher_.join();
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool done_ = false;
    bool cut_ = false;
    std::thread watcher_;
};

class Connection {
public:
    explicit Connection(int timeout_ms)
        : http_(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, timeout_ms, nullptr))
    {
        if (http_) {
            httpSetTimeout(http_, timeout_ms / 1000.0, give_up, nullptr);
            deadline_ = std::make_unique<Deadline>(http_, REQUEST_TIMES * timeout_ms);
        }
    }
    ~Connection()
    {
        deadline_.reset();
        if (http_)
            httpClose(http_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    http_t* get() const { return http_; }
    void cut()
    {
        if (deadline_)
            deadline_->cut();
    }

private:
    // A job is a few requests on one connection; this many waits in all.
    static constexpr int REQUEST_TIMES = 3;
    http_t* http_;
    std::unique_ptr<Deadline> deadline_;
};

struct Destination {
    std::string name;
    int status = 0;
    std::string error;  // UTF-8 until it is handed to the program
};

const char* no_server = "il server di stampa non risponde";

Destination default_destination(http_t* http)
{
    Destination d;
    cups_dest_t* dest = cupsGetNamedDest(http, nullptr, nullptr);
    if (!dest) {
        // A request that timed out also reads as "no default destination".
        if (httpError(http) == 0 && cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) {
            d.status = PRN_NOT_BUSY | PRN_IO_ERROR;
            d.error = "nessuna stampante predefinita";
        } else {
            d.status = PRN_TIMEOUT;
            d.error = no_server;
        }
        return d;
    }
    d.name = dest->name;
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    if (accepting && std::strcmp(accepting, "false") == 0) {
        d.status = PRN_NOT_BUSY | PRN_SELECTED | PRN_IO_ERROR;
        d.error = "la stampante " + d.name + " non accetta lavori";
    } else if (state && std::atoi(state) == IPP_PSTATE_STOPPED) {
        // A stopped queue is the desktop's printer switched off line.
        d.status = PRN_NOT_BUSY;
        d.error = "la stampante " + d.name + " \xC3\xA8 ferma";
    } else {
        d.status = PRN_READY;
    }
    cupsFreeDests(1, dest);
    return d;
}

Destination status_over(const Connection& c)
{
    if (!c.get()) {
        Destination d;
        d.status = PRN_TIMEOUT;
        d.error = no_server;
        return d;
    }
    return default_destination(c.get());
}

}  // namespace

// A look at the status on a thread of its own, which the program does not
// wait for: it may be given up at any moment, and its connection is then cut.
struct CupsPrinter::Look {
    std::mutex m;
    std::condition_variable answered;
    bool done = false;
    bool dropped = false;
    Destination answer;
    Connection* under_way = nullptr;  // while its request runs
    std::thread thread;

    void run(int timeout_ms)
    {
        Connection c(timeout_ms);
        bool go;
        {
            std::lock_guard<std::mutex> l(m);
            go = !dropped;
            if (go)
                under_way = &c;
        }
        Destination d;
        if (go)
            d = status_over(c);
        {
            std::lock_guard<std::mutex> l(m);
            under_way = nullptr;
            done = true;
            answer = std::move(d);
        }
        answered.notify_all();
        // A host asleep until input wakes, so that the program sees the answer.
        wake_host();
    }
};

CupsPrinter::CupsPrinter(int timeout_ms) : timeout_ms_(timeout_ms) {}

CupsPrinter::~CupsPrinter()
{
    status_drop();
    for (auto& l : dropped_)
        l->thread.join();
}

int CupsPrinter::status()
{
    Destination d = status_over(Connection(timeout_ms_));
    error_ = utf8_to_cp437(d.error);
    return d.status;
}

void CupsPrinter::status_ask()
{
    status_drop();
    // Looks given up earlier are over by now, or soon: their connections were cut.
    for (auto it = dropped_.begin(); it != dropped_.end();) {
        bool over;
        {
            std::lock_guard<std::mutex> l((*it)->m);
            over = (*it)->done;
        }
        if (over) {
            (*it)->thread.join();
            it = dropped_.erase(it);
        } else {
            ++it;
        }
    }
    look_ = std::make_shared<Look>();
    std::shared_ptr<Look> l = look_;
    int ms = timeout_ms_;
    look_->thread = std::thread([l, ms] { l->run(ms); });
}

bool CupsPrinter::status_answer(int* status, unsigned ms)
{
    if (!look_)
        status_ask();
    std::unique_lock<std::mutex> l(look_->m);
    if (!look_->answered.wait_for(l, std::chrono::milliseconds(ms), [this] { return look_->done; }))
        return false;
    *status = look_->answer.status;
    error_ = utf8_to_cp437(look_->answer.error);
    l.unlock();
    if (look_->thread.joinable())
        look_->thread.join();
    return true;
}

void CupsPrinter::status_drop()
{
    if (!look_)
        return;
    bool over;
    {
        std::lock_guard<std::mutex> l(look_->m);
        over = look_->done;
        look_->dropped = true;
        if (look_->under_way)
            look_->under_way->cut();
    }
    if (over) {
        if (look_->thread.joinable())
            look_->thread.join();
    } else {
        dropped_.push_back(look_);
    }
    look_.reset();
}

void CupsPrinter::begin_job() { job_.clear(); }

void CupsPrinter::write(const char* bytes, std::size_t n) { job_.append(bytes, n); }

bool CupsPrinter::end_job()
{
    std::string text = job_text(job_);
    job_.clear();
    error_.clear();
    Connection c(timeout_ms_);
    if (!c.get()) {
        error_ = no_server;
        return false;
    }
    http_t* http = c.get();
    // The queue may have changed since the program checked it.
    Destination d = default_destination(http);
    if (d.status != PRN_READY) {
        error_ = utf8_to_cp437(d.error);
        return false;
    }
    int job = cupsCreateJob(http, d.name.c_str(), "Ligar", 0, nullptr);
    if (job == 0) {
        error_ = utf8_to_cp437(std::string("lavoro rifiutato: ") + cupsLastErrorString());
        return false;
    }
    http_status_t st = cupsStartDocument(http, d.name.c_str(), job, "stampa", CUPS_FORMAT_TEXT, 1);
    if (st == HTTP_STATUS_CONTINUE)
        st = cupsWriteRequestData(http, text.data(), text.size());
    if (st != HTTP_STATUS_CONTINUE || cupsFinishDocument(http, d.name.c_str()) > IPP_STATUS_OK_CONFLICTING) {
        error_ = utf8_to_cp437(std::string("invio non riuscito: ") + cupsLastErrorString());
        // Half a report is worse than none: take the job back.
        cupsCancelJob2(http, d.name.c_str(), job, 0);
        return false;
    }
    return true;
}

}  // namespace plat
