#include "SongRenderer.h"

#include "SonabrixException.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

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
    const std::lock_guard guard(engineLock_);
    volume_ = percent;
    if (engine_) {
        engine_->setVolume(percent);
    }
}

void SongRenderer::prepareProgram(int program) {
    const std::lock_guard guard(engineLock_);
    program_ = program;
    if (engine_) {
        engine_->prepareProgram(program);
    }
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
    const std::lock_guard guard(engineLock_);
    if (engine) {
        if (volume_) {
            engine->setVolume(*volume_);
        }
        if (program_) {
            engine->prepareProgram(*program_);
        }
    }
    engine_ = std::move(engine);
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
    buildEngine();
    const double rate = rate_;
    const auto woken = [this] { return quitting_ || requested(); };
    std::unique_lock guard(lock_);
    while (!quitting_) {
        if (requested()) {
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
                renderAhead();
                guard.lock();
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

void SongRenderer::begin(const Request& request) {
    // Only this thread changes the engine once it is built, so it is read here unlocked.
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

void SongRenderer::renderAhead() {
    while (rendering_ && !requested() && sink_.queued() < pacing_.writeAhead) {
        engine_->render(pacing_.block, buffer_.data());
        if (!sink_.write(buffer_.data(), pacing_.block)) {
            // The output went away: the song is lost, and a later one may find it back.
            engine_->end();
            rendering_ = false;
        } else if (engine_->finished()) {
            rendering_ = false;
        }
    }
}
