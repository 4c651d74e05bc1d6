// The five generators: worked examples, edge values, the redraws that keep one right answer, and a
// sweep over many seeds that checks every answer against the numbers in the text.
#include "Generators.h"
#include "NumberText.h"
#include "ScriptedRandom.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

using namespace quizerra;

namespace {

// The r for which floor((hi - lo + 1) x r + lo) is v.
double whole(int v, int lo, int hi) { return (v - lo + 0.5) / (hi - lo + 1); }

std::vector<std::string> answers(const Question& q) {
    std::vector<std::string> out;
    for (const QString& a : q.answers) out.push_back(a.toStdString());
    return out;
}

using Strings = std::vector<std::string>;

}  // namespace

TEST(Generators, WorkedExamples) {
    {
        ScriptedRandom r({whole(1234, 1, 2000), whole(3, 2, 5), (564 + 0.5) / 3702});
        Question q;
        genProductMinus(r, q);
        EXPECT_EQ(q.questionText.toStdString(), "＜計算＞1234×3－567＝");
        EXPECT_EQ(answers(q), (Strings{"3135", "2568", "699675", "4278"}));
        EXPECT_EQ(q.correctIndex, 0);
    }
    {
        ScriptedRandom r({whole(1234, 1, 6000), whole(5678, 1000, 10999), whole(-3, -8, -1)});
        Question q;
        genMinusProduct(r, q);
        EXPECT_EQ(q.questionText.toStdString(), "＜計算＞1234－5678×-3＝");
        EXPECT_EQ(answers(q), (Strings{"-15800", "18268", "4444", "-5678"}));
        EXPECT_EQ(q.correctIndex, 1);
    }
    {
        ScriptedRandom r({whole(5, 1, 300)});
        Question q;
        genBinary(r, q);
        EXPECT_EQ(q.questionText.toStdString(), "＜数学＞２進数に変換してください\r5");
        EXPECT_EQ(answers(q), (Strings{"101", "5100", "101000", "10"}));
    }
    {
        ScriptedRandom r({whole(7, 2, 30), whole(3, 2, 50), whole(11, 2, 50), whole(5, 2, 50), whole(13, 2, 50)});
        Question q;
        genNotMultiple(r, q);
        EXPECT_EQ(q.questionText.toStdString(), "＜数学＞7の倍数でないものはどれ？");
        EXPECT_EQ(answers(q), (Strings{"21", "77", "35", "78"}));
        EXPECT_EQ(q.correctIndex, 3);
    }
    {
        ScriptedRandom r({whole(2, 2, 20), whole(3, 2, 20), whole(4, 2, 20), whole(5, 2, 20), whole(6, 2, 20)});
        Question q;
        genNotDivisor(r, q);
        EXPECT_EQ(q.questionText.toStdString(), "＜数学＞720の約数でないものはどれ？");
        EXPECT_EQ(answers(q), (Strings{"360", "120", "48", "271"}));
        EXPECT_EQ(q.correctIndex, 3);
    }
}

TEST(Generators, EdgeValues) {
    struct Case {
        const char* name;
        std::vector<double> script;
        void (*gen)(RandomSource&, Question&);
        const char* text;
        Strings answers;
    };
    const Case cases[] = {
        {"binary 1", {whole(1, 1, 300)}, genBinary, "＜数学＞２進数に変換してください\r1", {"1", "0", "1000", "0"}},
        {"binary 300", {whole(300, 1, 300)}, genBinary, "＜数学＞２進数に変換してください\r300",
         {"100101100", "5.010115110605E+15", "100101100000", "10010110"}},
        {"times minus eight", {whole(1, 1, 6000), whole(1000, 1000, 10999), whole(-8, -8, -1)}, genMinusProduct,
         "＜計算＞1－1000×-8＝", {"-7999", "8001", "999", "-1000"}},
        {"right value -1", {whole(1, 1, 2000), whole(2, 2, 5), 0.0}, genProductMinus, "＜計算＞1×2－3＝", {"-1", "-4", "1", "9"}},
        {"right value -2", {whole(1, 1, 2000), whole(2, 2, 5), 0.75}, genProductMinus, "＜計算＞1×2－4＝", {"-2", "-6", "2", "10"}},
        {"right value 0", {whole(2, 1, 2000), whole(2, 2, 5), whole(4, 3, 6)}, genProductMinus, "＜計算＞2×2－4＝", {"0", "-4", "6", "12"}},
        {"scientific slot 2", {whole(2000, 1, 2000), whole(5, 2, 5), whole(10002, 3, 10002)}, genProductMinus,
         "＜計算＞2000×5－10002＝", {"-2", "-10004", "2.0004E+07", "20027"}},
    };
    for (const Case& c : cases) {
        ScriptedRandom r(c.script);
        Question q;
        c.gen(r, q);
        EXPECT_EQ(q.questionText.toStdString(), c.text) << c.name;
        EXPECT_EQ(answers(q), c.answers) << c.name;
        EXPECT_EQ(r.used(), c.script.size()) << c.name << ": no redraw expected";
    }
}

// Rare draws would give two right answers or show one answer twice; each is drawn again from its
// first step, here into the worked example.
TEST(Generators, RedrawsUntilFourDifferentAnswersWithOneRight) {
    const std::vector<double> productMinus = {whole(1234, 1, 2000), whole(3, 2, 5), (564 + 0.5) / 3702};
    const std::vector<double> minusProduct = {whole(1234, 1, 6000), whole(5678, 1000, 10999), whole(-3, -8, -1)};
    const std::vector<double> notMultiple = {whole(7, 2, 30), whole(3, 2, 50), whole(11, 2, 50), whole(5, 2, 50),
                                             whole(13, 2, 50)};
    const std::vector<double> notDivisor = {whole(2, 2, 20), whole(3, 2, 20), whole(4, 2, 20), whole(5, 2, 20),
                                            whole(6, 2, 20)};
    struct Case {
        const char* name;
        void (*gen)(RandomSource&, Question&);
        std::vector<double> refused;
        const std::vector<double>& kept;
        Strings answers;
    };
    const Case cases[] = {
        {"c = b: 10x3-3 and 10x3-3", genProductMinus, {whole(10, 1, 2000), whole(3, 2, 5), 0.0}, productMinus,
         {"3135", "2568", "699675", "4278"}},
        {"2x4-3 shows 2 twice", genProductMinus, {whole(2, 1, 2000), whole(4, 2, 5), 0.0}, productMinus,
         {"3135", "2568", "699675", "4278"}},
        {"1234-1234x-2 shows -1234 twice", genMinusProduct, {whole(1234, 1, 6000), whole(1234, 1000, 10999), whole(-2, -8, -1)},
         minusProduct, {"-15800", "18268", "4444", "-5678"}},
        {"2468-1234x-5 shows -1234 twice", genMinusProduct, {whole(2468, 1, 6000), whole(1234, 1000, 10999), whole(-5, -8, -1)},
         minusProduct, {"-15800", "18268", "4444", "-5678"}},
        // (7 - 1) x 7 is a multiple of 7.
        {"m3 = a", genNotMultiple, {whole(7, 2, 30), whole(3, 2, 50), whole(11, 2, 50), whole(5, 2, 50), whole(7, 2, 50)},
         notMultiple, {"21", "77", "35", "78"}},
        // P = 2730 and slot 3 = 3 x 2 x 5 x 3 + 1 = 91 divides it.
        {"slot 3 divides P", genNotDivisor, {whole(7, 2, 20), whole(2, 2, 20), whole(13, 2, 20), whole(3, 2, 20), whole(5, 2, 20)},
         notDivisor, {"360", "120", "48", "271"}},
        // P = 4704 shows 336, 168, 336, 127.
        {"p0 = p1 x p3", genNotDivisor, {whole(14, 2, 20), whole(2, 2, 20), whole(8, 2, 20), whole(7, 2, 20), whole(3, 2, 20)},
         notDivisor, {"360", "120", "48", "271"}},
    };
    for (const Case& c : cases) {
        std::vector<double> script = c.refused;
        script.insert(script.end(), c.kept.begin(), c.kept.end());
        ScriptedRandom r(script);
        Question q;
        c.gen(r, q);
        EXPECT_EQ(answers(q), c.answers) << c.name;
        EXPECT_EQ(r.used(), script.size()) << c.name;
    }
}

TEST(Generators, NotMultipleUsesOnlyOddPrimes) {
    // a: 2, 4, 9 and 15 are refused before 7; m: 2, 9, a repeated 3, 25 and 49 are refused.
    ScriptedRandom r({whole(2, 2, 30), whole(4, 2, 30), whole(9, 2, 30), whole(15, 2, 30), whole(7, 2, 30),
                      whole(2, 2, 50), whole(9, 2, 50), whole(3, 2, 50), whole(3, 2, 50), whole(25, 2, 50),
                      whole(11, 2, 50), whole(5, 2, 50), whole(49, 2, 50), whole(13, 2, 50)});
    Question q;
    genNotMultiple(r, q);
    EXPECT_EQ(q.questionText.toStdString(), "＜数学＞7の倍数でないものはどれ？");
    EXPECT_EQ(answers(q), (Strings{"21", "77", "35", "78"}));
    EXPECT_EQ(r.used(), 14u);
}

TEST(Generators, LargestRandomValueStaysInRange) {
    const std::pair<int, int> ranges[] = {{1, 2000}, {2, 5}, {1, 6000}, {1000, 10999}, {1, 300}, {2, 30}, {2, 50}, {2, 20}};
    for (auto [lo, hi] : ranges) {
        ScriptedRandom r({kLargestRandom, 0.0});
        EXPECT_EQ(randomWhole(r, lo, hi), static_cast<float>(hi)) << lo << ".." << hi;
        EXPECT_EQ(randomWhole(r, lo, hi), static_cast<float>(lo)) << lo << ".." << hi;
    }
    // c of genProductMinus: floor(a x b x rnd + 3) for every product a x b.
    const float r = static_cast<float>(kLargestRandom);
    for (int n = 2; n <= 10000; ++n) ASSERT_LE(std::floor(static_cast<float>(n) * r + 3.0f), n + 2.0f) << n;
}

// Whatever the seed, the answers follow from the numbers in the text, exactly one is right, and the
// four differ (save genBinary's "0" twice for n = 1).
TEST(Generators, AnswersFollowFromTheTextForManySeeds) {
    static const QRegularExpression num(QStringLiteral("-?\\d+"));
    auto numbers = [](const QString& text) {
        std::vector<double> v;
        for (auto it = num.globalMatch(text); it.hasNext();) v.push_back(it.next().captured().toDouble());
        return v;
    };
    auto value = [](const QString& a) { return a.contains(QLatin1Char('E')) ? std::nan("") : a.toDouble(); };
    auto differ = [](const Question& q) {
        return answersAllDifferent(q) || q.questionText.endsWith(kLineBreak + QStringLiteral("1"));
    };
    for (quint64 seed = 1; seed <= 20; ++seed) {
        DefaultRandom rnd(seed);
        for (int i = 0; i < 300; ++i) {
            Question q;
            genProductMinus(rnd, q);
            auto n = numbers(q.questionText);
            const double right = n[0] * n[1] - n[2];
            EXPECT_EQ(value(q.answers[0]), right);
            for (int s = 1; s < 4; ++s) EXPECT_NE(value(q.answers[s]), right) << q.questionText.toStdString();
            EXPECT_TRUE(differ(q)) << q.questionText.toStdString();

            genMinusProduct(rnd, q);
            n = numbers(q.questionText);
            EXPECT_EQ(value(q.answers[1]), n[0] - n[1] * n[2]) << q.questionText.toStdString();
            for (int s : {0, 2, 3}) EXPECT_NE(value(q.answers[s]), n[0] - n[1] * n[2]);
            EXPECT_TRUE(differ(q)) << q.questionText.toStdString();

            genBinary(rnd, q);
            const int b = q.questionText.section(kLineBreak, 1).toInt();
            EXPECT_EQ(q.answers[0], QString::number(b, 2));
            EXPECT_TRUE(differ(q)) << q.questionText.toStdString();

            genNotMultiple(rnd, q);
            const int a = int(numbers(q.questionText)[0]);
            for (int s = 0; s < 4; ++s) EXPECT_EQ(q.answers[s].toInt() % a != 0, s == 3) << q.questionText.toStdString();
            EXPECT_TRUE(differ(q)) << q.questionText.toStdString();

            genNotDivisor(rnd, q);
            const int p = int(numbers(q.questionText)[0]);
            for (int s = 0; s < 4; ++s)
                EXPECT_EQ(p % int(value(q.answers[s])) != 0, s == 3) << q.questionText.toStdString();
            EXPECT_TRUE(differ(q)) << q.questionText.toStdString();
        }
    }
}
