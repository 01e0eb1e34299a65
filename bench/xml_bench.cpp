// Speed of the XML reader and writer on a generated sprite file of about
// 1 MB: an animated sprite with many animations of rect frames, some of them
// wrapping sound frames, in the form the writer gives. Reported as bytes of
// XML text per second. Parsing (from memory), freeing and writing are
// measured apart; reading a file covers open, read, parse and free together.
// Beside them the game's own data files, each read into a tree and freed as
// the sprite factory does, and the same files merely read with fopen, fread
// and fclose: the floor that reading them can reach.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "velk/utils/xml/xmlfile.h"
#include "velk/utils/xml/xmlhandler.h"
#include "velk/utils/xml/xmlnode.h"
#include "velk/utils/xml/xmlparser.h"
#include "velk/utils/xml/xmlstreamhandler.h"

namespace {

constexpr std::size_t kTargetBytes = 1 << 20;

velk::CXmlNode* Child(velk::CXmlNode& parent, const std::string& name,
                      const std::string& content = "")
{
    auto* child = new velk::CXmlNode(name);
    child->SetContent(content);
    parent.AddChild(child);
    return child;
}

void SetRect(velk::CXmlNode& node, int x, int y, int w, int h)
{
    node.SetAttribute("x", velk::CAnyContainer(x));
    node.SetAttribute("y", velk::CAnyContainer(y));
    node.SetAttribute("w", velk::CAnyContainer(w));
    node.SetAttribute("h", velk::CAnyContainer(h));
}

std::string Write(const velk::CXmlNode& root)
{
    std::ostringstream out;
    velk::CXmlStreamHandler().WriteNode(root, out);
    return out.str();
}

// One animation of 16 rect frames, every fourth wrapping a sound frame.
void AddAnimation(velk::CXmlNode& sprite, int animation)
{
    velk::CXmlNode* node = Child(sprite, "Animation");
    node->SetAttribute("name", velk::CAnyContainer("walk_" + std::to_string(animation)));
    node->SetAttribute("loop", velk::CAnyContainer(animation % 2 == 0));
    for (int frame = 0; frame < 16; ++frame) {
        velk::CXmlNode* element = Child(*node, "Frame");
        element->SetAttribute("type", velk::CAnyContainer(std::string("frame_rect")));
        SetRect(*Child(*element, "Rect"), frame * 64, animation * 64, 64, 64);
        Child(*element, "FrameLength", std::to_string(40 + frame % 5 * 10));
        if (frame % 4 == 3) {
            velk::CXmlNode* wrapped = Child(*element, "Wrapped");
            wrapped->SetAttribute("type", velk::CAnyContainer(std::string("frame_sound")));
            wrapped->SetAttribute("sound_file", velk::CAnyContainer("data/sfx/step_" +
                                                                    std::to_string(frame) +
                                                                    ".wav"));
        }
    }
}

// An animated sprite with as many animations as make its text about
// kTargetBytes long; the same tree on every run.
std::unique_ptr<velk::CXmlNode> MakeSpriteTree()
{
    auto sprite = std::make_unique<velk::CXmlNode>("Sprite");
    sprite->SetAttribute("type", velk::CAnyContainer(std::string("sprite_animated")));
    Child(*sprite, "ImageFilename", "data/gfx/kitten_sheet.png");
    SetRect(*Child(*sprite, "ImageRect"), 0, 0, 64, 64);
    Child(*sprite, "Z", "100");
    Child(*sprite, "Alpha", "255");
    Child(*sprite, "CurrentAnimation", "walk_0");
    Child(*sprite, "Play", "1");
    Child(*sprite, "TimeMultiply", "1.5");
    const std::size_t spriteBytes = Write(*sprite).size();
    AddAnimation(*sprite, 0);
    const std::size_t animationBytes = Write(*sprite).size() - spriteBytes;
    const int animations = static_cast<int>((kTargetBytes - spriteBytes) / animationBytes);
    for (int animation = 1; animation < animations; ++animation)
        AddAnimation(*sprite, animation);
    return sprite;
}

const std::string& SpriteText()
{
    static const std::string text = Write(*MakeSpriteTree());
    return text;
}

std::unique_ptr<velk::CXmlNode> ParseText(const std::string& text)
{
    velk::CXmlHandler handler;
    velk::CXmlParser parser(&handler);
    parser.ParseText(text);
    return std::unique_ptr<velk::CXmlNode>(handler.GetRoot());
}

// The XML files under game/data of this source tree, in name order.
const std::vector<std::string>& GameFiles()
{
    static const std::vector<std::string> files = [] {
        std::vector<std::string> found;
        const std::filesystem::path data =
            std::filesystem::path(__FILE__).parent_path().parent_path() / "game" / "data";
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data, error)) {
            if (entry.is_regular_file() && entry.path().extension() == ".xml")
                found.push_back(entry.path().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }();
    return files;
}

std::int64_t GameFileBytes()
{
    std::int64_t bytes = 0;
    for (const std::string& file : GameFiles())
        bytes += static_cast<std::int64_t>(std::filesystem::file_size(file));
    return bytes;
}

// Every game file read into a tree and freed again, one after another.
void BM_XmlReadGameFiles(benchmark::State& state)
{
    const std::vector<std::string>& files = GameFiles();
    if (files.empty()) {
        state.SkipWithError("no XML files under game/data");
        return;
    }
    for (auto _ : state) {
        for (const std::string& file : files) {
            std::unique_ptr<velk::CXmlNode> tree = velk::XmlReadFile(file);
            benchmark::DoNotOptimize(tree.get());
        }
    }
    state.counters["files"] = static_cast<double>(files.size());
    state.SetBytesProcessed(state.iterations() * GameFileBytes());
}

// The same files opened, read whole and closed, nothing more.
void BM_XmlBareReadGameFiles(benchmark::State& state)
{
    const std::vector<std::string>& files = GameFiles();
    if (files.empty()) {
        state.SkipWithError("no XML files under game/data");
        return;
    }
    static char buffer[64 * 1024];
    for (auto _ : state) {
        for (const std::string& file : files) {
            std::FILE* in = std::fopen(file.c_str(), "rb");
            if (in == nullptr)
                continue;
            while (std::fread(buffer, 1, sizeof buffer, in) == sizeof buffer) {
            }
            benchmark::DoNotOptimize(buffer);
            std::fclose(in);
        }
    }
    state.counters["files"] = static_cast<double>(files.size());
    state.SetBytesProcessed(state.iterations() * GameFileBytes());
}

// Parsing alone: the tree of each pass is freed with the clock stopped.
void BM_XmlParseSprite(benchmark::State& state)
{
    const std::string& text = SpriteText();
    for (auto _ : state) {
        std::unique_ptr<velk::CXmlNode> tree = ParseText(text);
        benchmark::DoNotOptimize(tree.get());
        state.PauseTiming();
        tree.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Freeing alone: the tree of each pass is parsed with the clock stopped, and
// only the free is timed (by hand, so that stopping the clock costs
// nothing). A fixed number of passes: a free that takes microseconds would
// otherwise call for hundreds of thousands of untimed parses.
void BM_XmlFreeSprite(benchmark::State& state)
{
    const std::string& text = SpriteText();
    for (auto _ : state) {
        std::unique_ptr<velk::CXmlNode> tree = ParseText(text);
        benchmark::DoNotOptimize(tree.get());
        const auto start = std::chrono::steady_clock::now();
        tree.reset();
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_XmlReadSpriteFile(benchmark::State& state)
{
    const std::string& text = SpriteText();
    const std::string file = "velk_bench_sprite.xml";
    {
        std::unique_ptr<velk::CXmlNode> tree = ParseText(text);
        velk::XmlWriteFile(*tree, file);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(velk::XmlReadFile(file));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    std::remove(file.c_str());
}

void BM_XmlWriteSprite(benchmark::State& state)
{
    const std::string& text = SpriteText();
    std::unique_ptr<velk::CXmlNode> tree = ParseText(text);
    for (auto _ : state) {
        std::ostringstream out;
        velk::CXmlStreamHandler().WriteNode(*tree, out);
        benchmark::DoNotOptimize(out.str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// A chain of 200,000 nested elements, one tag per line, parsed and freed
// without recursion. (Not written: its indentation alone would be tens of
// gigabytes.)
void BM_XmlDeepChain(benchmark::State& state)
{
    static const std::string text = [] {
        const int kDepth = 200000;
        std::string chain;
        for (int i = 0; i < kDepth; ++i)
            chain += "<d>\n";
        for (int i = 0; i < kDepth; ++i)
            chain += "</d>\n";
        return chain;
    }();
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseText(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_XmlReadGameFiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XmlBareReadGameFiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XmlParseSprite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlFreeSprite)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(200);
BENCHMARK(BM_XmlReadSpriteFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlWriteSprite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlDeepChain)->Unit(benchmark::kMillisecond);

}  // namespace
