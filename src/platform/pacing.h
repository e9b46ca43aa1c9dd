// How a host with a real clock paces a program that polls for input: the
// program of 1999 looks for a key or reads the mouse in tight loops, and a
// host must neither spin with it nor keep it from what it waits for. The
// same rules for every such host; each host does the looking and the
// sleeping its own way. All times are the host's microseconds.
#pragma once

#include <cstdint>

namespace plat {

class PollPacing {
public:
    static constexpr uint64_t NEVER = UINT64_MAX;

    // The program looked for input (news: something came, or the host was
    // woken). True when it is waiting for the user, a quick caller back time
    // and again with nothing new: then the host shows what it drew and
    // sleeps until an event or *deadline_us (NEVER for none), and calls
    // slept(). False: it calls polled() and returns at once.
    bool poll_sleeps(bool news, uint64_t now_us, uint64_t* deadline_us);
    void polled(uint64_t now_us) { last_poll_us_ = now_us; }
    void slept(uint64_t now_us)
    {
        empty_streak_ = 0;
        last_poll_us_ = now_us;
    }

    // A loop that polls for input waits ms between its looks: the deadline of
    // that wait. When the loop drew nothing (or nothing is seen: hidden) and
    // read no clock since its last such wait, its rhythm shows nowhere, and
    // the wait lasts until input comes (or a short click held down is let
    // go). After the wait, input_waited().
    uint64_t input_wait_deadline(uint64_t now_us, unsigned ms, bool hidden);
    void input_waited(uint64_t now_us);

    // The deadline of the next step of an opening or closing animation: the
    // steps run against one running deadline, so a slow step is made up by
    // the next ones, and each lasts its share of a quarter of a second.
    uint64_t animation_deadline(uint64_t now_us);

    // When a short click held down is let go for the reads that follow.
    static uint64_t release_due_us();

private:
    uint64_t last_poll_us_ = 0;
    int empty_streak_ = 0;
    uint64_t animation_due_us_ = 0;
    uint64_t clock_reads_polled_ = 0;
    uint64_t clock_reads_paced_ = 0;
    uint64_t generation_paced_ = 0;
};

// When a host with a display shows its next frame: no more often than the
// display refreshes, but what the program draws in answer to a key or a
// click goes out at once. Two frames: one drawn before the input came may
// still be waiting to go out.
class FramePacing {
public:
    // The display's rate, where the system says it (60 Hz otherwise).
    void set_refresh(unsigned hz)
    {
        if (hz > 0)
            frame_us_ = 1000000 / hz;
    }
    uint64_t frame_us() const { return frame_us_; }
    // Input came: the frames that answer it are due at once.
    void answer() { answers_due_ = 2; }
    // How long until a frame may go out, 0 for now.
    uint64_t until_due(uint64_t now_us) const
    {
        uint64_t since = now_us - last_us_;
        return answers_due_ > 0 || since >= frame_us_ ? 0 : frame_us_ - since;
    }
    // A frame went out at now_us; one that was due spends an answer's frame.
    void shown(uint64_t now_us) { last_us_ = now_us; }
    void spend_due()
    {
        if (answers_due_ > 0)
            answers_due_--;
    }

private:
    uint64_t last_us_ = 0;
    uint64_t frame_us_ = 1000000 / 60;
    int answers_due_ = 0;
};

}  // namespace plat
