/*
 * Works out progress figures from lists already in memory. byDay and bySession share periods,
 * which walks the exercises once and asks a small function whether each one starts a new stretch,
 * while PeriodBuilder sums the current one. That function compares neighbours, so exercises must
 * arrive oldest first. accuracyOf sorts characters by weakness; mostFrequent relies on the order
 * it is given.
 */
#include "progress/ProgressStatistics.h"

#include "morse/MorseCharacter.h"

#include <QHash>
#include <algorithm>

namespace {

// Adds exercises to a period and keeps its running averages.
class PeriodBuilder {
public:
    // Starting from a first exercise keeps the count at 1 or more, so figures() does not divide by
    // zero.
    explicit PeriodBuilder(const ExerciseSummary& first) {
        m_figures.start = first.gradedAt;
        add(first);
    }

    void add(const ExerciseSummary& exercise) {
        m_figures.end = exercise.gradedAt;
        ++m_figures.exercises;
        m_scoreTotal += exercise.score;
        m_speedTotal += exercise.effectiveWpm;
    }

    PeriodFigures figures() const {
        PeriodFigures figures = m_figures;
        figures.averageScore = m_scoreTotal / figures.exercises;
        figures.averageEffectiveWpm = m_speedTotal / figures.exercises;
        return figures;
    }

private:
    PeriodFigures m_figures;
    double m_scoreTotal = 0.0;
    double m_speedTotal = 0.0;
};

// Splits the exercises before every index for which `startsNewPeriod(index)` holds.
template <typename Split>
QList<PeriodFigures> periods(const QList<ExerciseSummary>& exercises, Split startsNewPeriod) {
    QList<PeriodFigures> result;
    if (exercises.isEmpty())
        return result;
    PeriodBuilder current(exercises.first());
    for (qsizetype index = 1; index < exercises.size(); ++index) {
        const ExerciseSummary& exercise = exercises.at(index);
        if (startsNewPeriod(index)) {
            result.append(current.figures());
            current = PeriodBuilder(exercise);
        } else {
            current.add(exercise);
        }
    }
    result.append(current.figures());
    return result;
}

} // namespace

QStringList ProgressStatistics::levelCharacters(int level) {
    const QStringList& all = MorseCharacter::autoTrainerLevelList();
    // Levels are positions in the list counted from 0, so level 1 gives two characters. A negative
    // level gives none, and one past the end gives the whole list.
    return all.mid(0, std::clamp(qsizetype(level) + 1, qsizetype(0), all.size()));
}

QList<PeriodFigures> ProgressStatistics::byDay(const QList<ExerciseSummary>& exercises,
                                               const QTimeZone& zone) {
    // Each exercise's local date once: the conversion to a time zone is the costly part.
    QList<QDate> dates;
    dates.reserve(exercises.size());
    for (const ExerciseSummary& exercise : exercises)
        dates.append(exercise.gradedAt.toTimeZone(zone).date());
    return periods(exercises, [&dates](qsizetype index) { return dates.at(index - 1) != dates.at(index); });
}

QList<PeriodFigures> ProgressStatistics::bySession(const QList<ExerciseSummary>& exercises) {
    // The gap runs from the previous exercise, not from the session's start, so a session can last
    // for hours. 1799 seconds keep two exercises together; 1800 split them.
    return periods(exercises, [&exercises](qsizetype index) {
        return exercises.at(index - 1).gradedAt.secsTo(exercises.at(index).gradedAt) >= kSessionGapSeconds;
    });
}

QList<CharacterAccuracy> ProgressStatistics::accuracyOf(const QStringList& characters,
                                                        const QList<CharacterTally>& tallies) {
    QHash<QString, CharacterTally> byCharacter;
    for (const CharacterTally& tally : tallies)
        byCharacter.insert(tally.character, tally);

    QList<CharacterAccuracy> result;
    for (const QString& character : characters) {
        const CharacterTally tally = byCharacter.value(character);
        result.append({character, tally.sent, tally.right});
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const CharacterAccuracy& a, const CharacterAccuracy& b) {
                         // With 0 sent, both products below would be 0 and an unmeasured character
                         // would tie with each measured one, which is no consistent order for the
                         // sort.
                         if (a.measured() != b.measured())
                             return a.measured();
                         // Cross-multiplied, so that equal shares compare equal whatever their counts.
                         return static_cast<qint64>(a.right) * b.sent < static_cast<qint64>(b.right) * a.sent;
                     });
    return result;
}

QList<Confusion> ProgressStatistics::mostFrequent(const QList<Confusion>& confusions, int limit) {
    // mid would take a length of -1 as "up to the end", so a negative limit is raised to 0 and
    // gives an empty list.
    return confusions.mid(0, std::max(limit, 0));
}
