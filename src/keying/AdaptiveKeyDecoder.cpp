#include "keying/AdaptiveKeyDecoder.h"

#include "morse/MorseCharacter.h"
#include "morse/UnitCharacterName.h"
#include "platform/LogCategories.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace {

using Press = KeyingEstimates::Press;
using Gap = KeyingEstimates::Gap;

const QString kUnrecognisedCharacter = QString(QChar(0x2261));

// The longest pattern read as one unrecognised mark; a longer run of presses is read as more
// than one character.
constexpr size_t kLongestUnrecognised = 12;
// A word ends for good at a gap that fits a word gap by this margin over the other gaps.
constexpr double kSureWordGap = 8.0;
// Presses held back at most before the older words are completed anyway.
constexpr size_t kMostPendingPresses = 60;
constexpr size_t kPressesKeptOpen = 10;
constexpr double kImpossible = -std::numeric_limits<double>::infinity();

struct CodeCharacter {
    std::vector<Press> pattern;
    QString character;
};

// The characters of the code table by the number of their elements. A pattern shared by two
// characters is read as the one the table finds first.
const std::map<size_t, std::vector<CodeCharacter>>& charactersByLength() {
    static const std::map<size_t, std::vector<CodeCharacter>> table = [] {
        std::map<size_t, std::vector<CodeCharacter>> byLength;
        for (const QString& character : MorseCharacter::autoTrainerLevelList()) {
            const QStringList codeList = MorseCharacter::getCharacter(character);
            if (MorseCharacter::getCovertCodeToCharacter(codeList) != character)
                continue;
            CodeCharacter entry{{}, character};
            for (const QString& token : codeList) {
                if (token == UnitCharacterName::DOT)
                    entry.pattern.push_back(Press::Dot);
                else if (token == UnitCharacterName::DASH)
                    entry.pattern.push_back(Press::Dash);
            }
            byLength[entry.pattern.size()].push_back(entry);
        }
        return byLength;
    }();
    return table;
}

// Every known character is keyed about as often as any other; an unrecognised pattern is far
// rarer, so that a pattern is read as one only when no character comes near it.
double characterPrior() {
    size_t characters = 0;
    for (const auto& [length, entries] : charactersByLength())
        characters += entries.size();
    return -std::log(double(characters));
}
constexpr double kUnrecognisedPenalty = 10.0;

// How well each pending press fits a dot and a dash, and the gap before it an element, a
// character and a word gap.
struct Fits {
    std::vector<std::array<double, 2>> press;
    std::vector<std::array<double, 3>> gap;
};

Fits fitsOf(const std::vector<AdaptiveKeyDecoder::Element>& pending, const KeyingEstimates& estimates) {
    const size_t count = pending.size();
    Fits fits{std::vector<std::array<double, 2>>(count), std::vector<std::array<double, 3>>(count)};
    for (size_t i = 0; i < count; ++i) {
        const AdaptiveKeyDecoder::Element& element = pending[i];
        fits.press[i] = {estimates.pressFit(element.held, Press::Dot),
                         estimates.pressFit(element.held, Press::Dash)};
        if (element.gapBefore)
            fits.gap[i] = {estimates.gapFit(*element.gapBefore, Gap::Element),
                           estimates.gapFit(*element.gapBefore, Gap::Character),
                           estimates.gapFit(*element.gapBefore, Gap::Word)};
    }
    return fits;
}

// One character of a reading: where its presses begin, what it reads as and how its presses
// were classed, and whether the gap after it ends the word.
struct Step {
    size_t begin = 0;
    QString text;
    std::vector<Press> pattern;
    bool endsWord = false;
};

// The character that the `length` presses from `begin` read best as, and how well they fit it:
// the best known character of that length, or an unrecognised mark where none comes near.
std::pair<double, Step> bestCharacterAt(const Fits& fits, size_t begin, size_t length, double prior) {
    double character = kImpossible;
    Step step{begin, kUnrecognisedCharacter, {}, false};
    const auto known = charactersByLength().find(length);
    if (known != charactersByLength().end()) {
        for (const CodeCharacter& entry : known->second) {
            double fit = prior;
            for (size_t k = 0; k < length; ++k)
                fit += fits.press[begin + k][entry.pattern[k] == Press::Dot ? 0 : 1];
            if (fit > character) {
                character = fit;
                step.text = entry.character;
                step.pattern = entry.pattern;
            }
        }
    }
    double unrecognised = prior - kUnrecognisedPenalty;
    std::vector<Press> asKeyed;
    for (size_t k = 0; k < length; ++k) {
        const auto& pressFits = fits.press[begin + k];
        unrecognised += std::max(pressFits[0], pressFits[1]);
        asKeyed.push_back(pressFits[0] >= pressFits[1] ? Press::Dot : Press::Dash);
    }
    if (unrecognised > character) {
        character = unrecognised;
        step.text = kUnrecognisedCharacter;
        step.pattern = asKeyed;
    }
    return {character, step};
}

// The best reading of the presses as whole characters, found press by press: best[j] tells how
// well the first j presses read, and the step returned for j is that reading's last character.
std::vector<Step> bestCharacters(const Fits& fits) {
    const size_t count = fits.press.size();
    std::vector<double> best(count + 1, kImpossible);
    std::vector<Step> from(count + 1);
    best[0] = 0.0;
    const double prior = characterPrior();
    for (size_t begin = 0; begin < count; ++begin) {
        if (best[begin] == kImpossible)
            continue;
        double inside = 0.0;
        for (size_t length = 1; length <= kLongestUnrecognised && begin + length <= count; ++length) {
            const size_t end = begin + length;
            if (length > 1)
                inside += fits.gap[end - 1][0];
            auto [character, step] = bestCharacterAt(fits, begin, length, prior);
            double after = 0.0;
            if (end < count) {
                step.endsWord = fits.gap[end][2] > fits.gap[end][1];
                after = std::max(fits.gap[end][1], fits.gap[end][2]);
            }
            const double total = best[begin] + inside + character + after;
            if (total > best[end]) {
                best[end] = total;
                from[end] = step;
            }
        }
    }
    return from;
}

} // namespace

// How the pending presses read best: the characters, the class of every press and gap.
struct AdaptiveKeyDecoder::Reading {
    struct Character {
        size_t begin = 0;
        size_t end = 0;
        QString text;
        bool endsWord = false;
    };
    std::vector<Character> characters;
    std::vector<Press> presses;
    std::vector<Gap> gaps; // gaps[i]: the gap before press i; gaps[0] is unused
};

AdaptiveKeyDecoder::AdaptiveKeyDecoder(const KeyingEstimates::Seed& seed)
    : m_estimates(seed) {}

void AdaptiveKeyDecoder::follow(const KeyingEstimates::Seed& seed) {
    if (seed == m_estimates.seed())
        return;
    qCInfo(lcKeying).noquote() << QStringLiteral(
                                      "The decoder starts again from a dot of %1 s and a dash of %2 s")
                                      .arg(seed.dot)
                                      .arg(seed.dash);
    m_estimates = KeyingEstimates(seed);
}

void AdaptiveKeyDecoder::press(double held, std::optional<double> gapBefore) {
    if (m_pending.empty())
        gapBefore.reset();
    learnFrom(held, gapBefore);
    m_pending.push_back(Element{held, gapBefore, Press::Dot, Gap::Element});
    m_lastCharacterClosed = false;
    commitConfidentWords();
    refreshText();
}

void AdaptiveKeyDecoder::learnFrom(double held, std::optional<double> gapBefore) {
    if (gapBefore)
        m_estimates.learnGap(*gapBefore, m_estimates.classifyGap(*gapBefore));
    m_estimates.learnPress(held, m_estimates.classifyPress(held));
}

void AdaptiveKeyDecoder::silence(double seconds) {
    if (m_pending.empty())
        return;
    if (seconds > m_estimates.wordBoundary()) {
        commit(read(), m_pending.size());
        refreshText();
        return;
    }
    if (!m_lastCharacterClosed && seconds > m_estimates.characterBoundary()) {
        m_lastCharacterClosed = true;
        refreshText();
    }
}

AdaptiveKeyDecoder::Reading AdaptiveKeyDecoder::read() const {
    const size_t count = m_pending.size();
    const std::vector<Step> from = bestCharacters(fitsOf(m_pending, m_estimates));
    Reading reading;
    reading.presses.resize(count, Press::Dot);
    reading.gaps.resize(count, Gap::Element);
    for (size_t end = count; end > 0;) {
        const Step& step = from[end];
        reading.characters.push_back({step.begin, end, step.text, step.endsWord});
        for (size_t k = 0; k < step.pattern.size(); ++k)
            reading.presses[step.begin + k] = step.pattern[k];
        if (end < count)
            reading.gaps[end] = step.endsWord ? Gap::Word : Gap::Character;
        end = step.begin;
    }
    std::reverse(reading.characters.begin(), reading.characters.end());
    return reading;
}

void AdaptiveKeyDecoder::commitConfidentWords() {
    const Reading reading = read();
    size_t sure = 0;
    size_t lastWordEnd = 0;
    for (const Reading::Character& character : reading.characters) {
        if (!character.endsWord || character.end >= m_pending.size())
            continue;
        lastWordEnd = character.end;
        const double gap = *m_pending[character.end].gapBefore;
        const double word = m_estimates.gapFit(gap, Gap::Word);
        const double other =
            std::max(m_estimates.gapFit(gap, Gap::Element), m_estimates.gapFit(gap, Gap::Character));
        if (word - other > kSureWordGap)
            sure = character.end;
    }
    if (sure == 0 && m_pending.size() > kMostPendingPresses &&
        lastWordEnd + kPressesKeptOpen <= m_pending.size())
        sure = lastWordEnd;
    if (sure > 0)
        commit(reading, sure);
}

// Completes the words of the first `presses` pending presses, which end at a word boundary.
void AdaptiveKeyDecoder::commit(const Reading& reading, size_t presses) {
    Word word;
    auto finishWord = [this, &word] {
        if (word.text.isEmpty())
            return;
        if (!m_message.isEmpty())
            m_message += QLatin1Char(' ');
        m_message += word.text;
        qCDebug(lcKeying).noquote() << "Word keyed: " + word.text;
        m_completed.push_back(word);
        word = Word{};
    };
    for (const Reading::Character& character : reading.characters) {
        if (character.end > presses)
            break;
        word.text += character.text;
        for (size_t i = character.begin; i < character.end; ++i) {
            Element element = m_pending[i];
            element.press = reading.presses[i];
            if (i != character.begin)
                element.gapClass = Gap::Element;
            else
                element.gapClass = word.elements.empty() ? Gap::Word : Gap::Character;
            word.elements.push_back(element);
        }
        if (character.endsWord || character.end == presses)
            finishWord();
    }
    // The gap before the first press still pending stays with it: it is the word gap.
    m_pending.erase(m_pending.begin(), m_pending.begin() + std::ptrdiff_t(presses));
    m_lastCharacterClosed = false;
}

// Reading the pending presses takes a search over their characters: it is done when they change,
// not each time the text is asked for.
void AdaptiveKeyDecoder::refreshText() {
    m_text = readText();
}

QString AdaptiveKeyDecoder::readText() const {
    if (m_pending.empty())
        return m_message;
    const Reading reading = read();
    QString open;
    for (size_t i = 0; i < reading.characters.size(); ++i) {
        const Reading::Character& character = reading.characters[i];
        const bool last = i + 1 == reading.characters.size();
        if (last && !m_lastCharacterClosed)
            break;
        open += character.text;
        if (!last && character.endsWord)
            open += QLatin1Char(' ');
    }
    if (open.isEmpty())
        return m_message;
    return m_message.isEmpty() ? open : m_message + QLatin1Char(' ') + open;
}

std::vector<AdaptiveKeyDecoder::Word> AdaptiveKeyDecoder::takeCompletedWords() {
    std::vector<Word> words;
    words.swap(m_completed);
    return words;
}

void AdaptiveKeyDecoder::clearMessage() {
    m_pending.clear();
    m_message.clear();
    m_completed.clear();
    m_lastCharacterClosed = false;
    m_text.clear();
}
