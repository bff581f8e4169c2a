#include "SongRenderer.h"

#include "RealtimePriority.h"
#include "SonabrixException.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

// The sleep between two bursts of rendering.
constexpr std::chrono::milliseconds burstPause{1};

std::chrono::microseconds framesToTime(long frames, double rate) {
    return std::chrono::microseconds(
        static_cast<long long>(1e6 * static_cast<double>(std::max(frames, 0L)) / rate));
}

} // namespace

SongRenderer::SongRenderer(EngineMaker makeEngine, SoundSink& sink, double sampleRate,
                           RenderPacing pacing, OutputGone outputGone)
    : makeEngine_(std::move(makeEngine)), outputGone_(std::move(outputGone)), sink_(sink),
      rate_(sampleRate), pacing_(pacing),
      buffer_(2 * static_cast<std::size_t>(std::max(pacing.firstBlock, pacing.block))),
      thread_([this] { run(); }) {}

SongRenderer::~SongRenderer() {
    {
        const std::lock_guard guard(lock_);
        quitting_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void SongRenderer::stop() {
    post(Request{});
}

void SongRenderer::play(std::vector<std::uint8_t> song) {
    post(Request{std::make_shared<const std::vector<std::uint8_t>>(std::move(song))});
}

void SongRenderer::setVolume(int percent) {
    {
        const std::lock_guard guard(lock_);
        volume_ = percent;
    }
    wake_.notify_one();
}

void SongRenderer::prepareProgram(int program) {
    {
        const std::lock_guard guard(lock_);
        program_ = program;
    }
    wake_.notify_one();
}

void SongRenderer::waitUntilReady() {
    std::unique_lock guard(engineLock_);
    engineBuilt_.wait(guard, [this] { return !building_; });
}

std::optional<SonabrixException> SongRenderer::failure() const {
    const std::lock_guard guard(engineLock_);
    return failure_;
}

void SongRenderer::buildEngine() {
    std::unique_ptr<FluidEngine> engine;
    std::optional<SonabrixException> failure;
    try {
        engine = makeEngine_();
    } catch (const SonabrixException& error) {
        failure = error;
    }
    engine_ = std::move(engine);
    const std::lock_guard guard(engineLock_);
    failure_ = std::move(failure);
    building_ = false;
    engineBuilt_.notify_all();
}

void SongRenderer::post(Request request) {
    {
        const std::lock_guard guard(lock_);
        pending_ = std::move(request);
        generation_.fetch_add(1);
    }
    wake_.notify_one();
}

void SongRenderer::run() {
    pthread_setname_np(pthread_self(), "SongRenderer");
    buildEngine();
    if (engine_) {
        // Only now: loading the soundfont is long work without a pause.
        makeThreadRealtime(gettid(), rendererPriority);
        sink_.raisePriority();
    }
    const double rate = rate_;
    const auto woken = [this] { return quitting_ || requested() || volume_ || program_; };
    std::unique_lock guard(lock_);
    while (!quitting_) {
        if (volume_ || program_) {
            // Before any request: what was asked before a play holds for it.
            const std::optional<int> volume = std::exchange(volume_, std::nullopt);
            const std::optional<int> program = std::exchange(program_, std::nullopt);
            guard.unlock();
            applySettings(volume, program);
            guard.lock();
        } else if (requested()) {
            // Only the latest request counts: a stop followed at once by a play is one restart.
            taken_ = generation_.load();
            const Request request = std::move(pending_);
            pending_ = Request{};
            guard.unlock();
            begin(request);
            guard.lock();
        } else if (rendering_) {
            const long queued = sink_.queued();
            if (queued < pacing_.writeAhead) {
                guard.unlock();
                const bool ahead = renderAhead();
                guard.lock();
                if (!ahead) {
                    wake_.wait_for(guard, burstPause, woken);
                }
            } else {
                // Sleep until half of what is queued has been heard.
                wake_.wait_for(guard, framesToTime(queued - pacing_.writeAhead / 2, rate), woken);
            }
        } else if (!resting_) {
            const auto heard = framesToTime(sink_.queued() + pacing_.restMargin, rate);
            if (!wake_.wait_for(guard, heard, woken)) {
                guard.unlock();
                sink_.rest();
                guard.lock();
                resting_ = true;
            }
        } else {
            wake_.wait(guard, woken);
        }
    }
}

void SongRenderer::applySettings(std::optional<int> volume, std::optional<int> program) {
    if (!engine_) {
        return;
    }
    if (volume) {
        engine_->setVolume(*volume);
    }
    if (program) {
        engine_->prepareProgram(*program);
    }
}

void SongRenderer::begin(const Request& request) {
    if (!engine_) {
        return;
    }
    engine_->end();
    sink_.restart();
    rendering_ = false;
    resting_ = false;
    if (!request.song) {
        return;
    }
    // Here, not on the thread that asked: a server that accepts but never answers keeps this
    // thread waiting up to the output's limit, and nobody else.
    if (const std::string why = sink_.reopen(); !why.empty()) {
        if (outputGone_) {
            outputGone_(why);
        }
        return;
    }
    if (requested()) {
        return; // a later request came while the output was being opened
    }
    try {
        engine_->start(*request.song);
        rendering_ = true;
    } catch (const SonabrixException&) {
        // Only a machine out of memory gets here: the song stays silent, the next one may not.
        return;
    }
    // A small first block: the sink starts playing as soon as it has it.
    engine_->render(pacing_.firstBlock, buffer_.data());
    if (!sink_.write(buffer_.data(), pacing_.firstBlock)) {
        engine_->end();
        rendering_ = false;
    }
}

bool SongRenderer::renderAhead() {
    for (long rendered = 0; rendering_ && !requested() && sink_.queued() < pacing_.writeAhead;
         rendered += pacing_.block) {
        if (rendered >= pacing_.burst) {
            return false;
        }
        engine_->render(pacing_.block, buffer_.data());
        if (!sink_.write(buffer_.data(), pacing_.block)) {
            // The output went away: the song is lost, and a later one may find it back.
            engine_->end();
            rendering_ = false;
        } else if (engine_->finished()) {
            rendering_ = false;
        }
    }
    return true;
}
