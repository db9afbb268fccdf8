/*
 * Turns what the generator reports of a board into readable class names, and lists the names that
 * cases may be given. For one case, ClassesOf puts the name of plan and limit first, and
 * OtherClasses appends a name for each further condition that the trace and the input meet.
 * EveryClassName runs the same name functions over combinations of their arguments, without
 * building a board, so that both sides spell a class alike. A new kind of class therefore has to
 * be added to both.
 */
#include "testset/CaseClasses.h"

#include <climits>

#include "partition/BuildPartition.h"
#include "partition/PieceBoard.h"

namespace quembly {
namespace {

// A corner of the ranges, and whether a case stands on it: `built` when its board is not empty,
// `full` when it is laid in full.
struct CornerClass {
  const char* name;
  // OtherClasses works out `built` and `full` once for the whole table. The entries capture
  // nothing, so plain function pointers can hold them and the table can be constexpr.
  bool (*meets)(const BoardInput& input, bool built, bool full);
};
// The last corner asks for `full`, the others only for `built`: a 100 by 100 board that the limit
// cuts short, but not to nothing, counts for "n 100" and "m 100" and not for "100 by 100".
constexpr CornerClass kCorners[] = {
    {"n 2", [](const BoardInput& in, bool built, bool) { return in.n == MinRows && built; }},
    {"n 100", [](const BoardInput& in, bool built, bool) { return in.n == GridSize && built; }},
    {"m 3", [](const BoardInput& in, bool built, bool) { return in.m == MinColumns && built; }},
    {"m 100", [](const BoardInput& in, bool built, bool) { return in.m == GridSize && built; }},
    {"100 by 100", [](const BoardInput& in, bool,
                      bool full) { return in.n == GridSize && in.m == GridSize && full; }},
};

// NoMerge is left out, because OtherClasses gives no merge class to a case without a merge step.
constexpr MergeHit kMergeHits[] = {MergeHit::HitNeighbour, MergeHit::OtherNeighbour,
                                   MergeHit::SamePiece, MergeHit::NoHit};

// NoMerge would come out as "no hit" here, so the caller has to rule it out first.
std::string MergeClassName(MergeHit how) {
  switch (how) {
    case MergeHit::HitNeighbour:
      return "merge step: into the hit's neighbour";
    case MergeHit::OtherNeighbour:
      return "merge step: into the other neighbour";
    case MergeHit::SamePiece:
      return "merge step: into the hit cell's own piece";
    case MergeHit::NoHit:
    case MergeHit::NoMerge:
      break;
  }
  return "merge step: no hit";
}

// Every step other than Laid reads as left out, so Step::None must not be passed.
std::string StartingBlockClassName(Step step) {
  return step == Step::Laid ? "2 rows: starting block laid"
                            : "2 rows: starting block left out by the limit";
}

// The keys whose plan ends with a fix-up; 55 lays a whole block, the others one piece.
constexpr int kFixUpKeys[] = {15, 51, 22, 25, 52, 55};

// The key holds the two residues as decimal digits, n's first: 15 gives 15 / 10 = 1 and 15 % 10 =
// 5, so the name is "fix-up piece of n mod 6 = 1, m mod 6 = 5: laid". As above, Step::None would
// read as skipped.
std::string FixUpClassName(int key, Step step) {
  return std::string(key == 55 ? "fix-up block of " : "fix-up piece of ") +
         ResidueClassName(key / 10, key % 10) +
         (step == Step::Laid ? ": laid" : ": skipped by the limit");
}

const char* GroupName(BlockGroup group) {
  // Without a default label, a compiler can warn of a group that has no case here; such a group
  // would be named as the fix-up block.
  switch (group) {
    case BlockGroup::StartingBlock:
      return "the starting block";
    case BlockGroup::Corner:
      return "the corner's blocks";
    case BlockGroup::Region1:
      return "region 1";
    case BlockGroup::Region2:
      return "region 2";
    case BlockGroup::Region3:
      return "region 3";
    case BlockGroup::FixUpBlock:
      break;
  }
  return "the fix-up block";
}

// Where the limit stops the laying: in the middle of a group, at the end of one (the next
// group's first block left out), or before any block.
enum class StopKind { Middle, End, BeforeAny };

std::string StopClassName(Plan plan, StopKind kind, BlockGroup group) {
  const std::string start = std::string(PlanName(plan)) + ": the limit stops ";
  // The group plays no part in this name, so a plan has just one class of this kind whichever
  // group is passed.
  if (kind == StopKind::BeforeAny) return start + "before the first block";
  return start + (kind == StopKind::Middle ? "in the middle of " : "at the end of ") +
         GroupName(group);
}

// The regions of a board laid in full that hold blocks: "5x9 corner exchanged: blocks in
// regions 1 and 3".
std::string RegionsClassName(Plan plan, bool exchanged, bool one, bool two, bool three) {
  std::vector<std::string> regions;
  if (one) regions.push_back("1");
  if (two) regions.push_back("2");
  if (three) regions.push_back("3");
  const std::string planName = std::string(PlanName(plan)) + (exchanged ? " exchanged" : "");
  std::string name = planName + ": blocks in region";
  if (regions.empty()) return planName + ": blocks in no region";
  if (regions.size() > 1) name += "s";
  // Only the last of several numbers gets "and": one region gives "region 2", all three give
  // "regions 1, 2 and 3".
  for (std::size_t i = 0; i < regions.size(); ++i) {
    name += (i == 0 ? " " : i + 1 == regions.size() ? " and " : ", ") + regions[i];
  }
  return name;
}

std::string MendedClassName(Plan plan, bool exchanged) {
  return std::string(PlanName(plan)) + (exchanged ? " exchanged" : "") +
         ": a piece the limit split, mended";
}

// Why a corner plan's board fell back to the standard plan.
std::string FallbackClassName(Plan refused, bool tooFewColumns) {
  // The threshold on k shows in the name only when the columns were not the reason.
  const char* const threshold = refused == Plan::FourByFourCorner ? "k below 5" : "k below 6";
  return std::string("fallback from the ") + PlanName(refused) + ": " +
         (tooFewColumns ? "m below 4" : threshold);
}

std::string EndOfKClassName(Plan plan, bool highest) {
  return std::string(PlanName(plan)) + (highest ? ", k 2147483647" : ", k -2147483648");
}

// Where the trace says the limit stopped: nothing when it left no block out.
void AddStopClass(const BoardClass& found, std::vector<std::string>& classes) {
  const RunTrace& trace = found.trace;
  // Group numbers are taken as the order of laying. The first group with a block left out decides,
  // and each path from there returns, so a case gets at most one stop class.
  for (int g = 0; g < kBlockGroups; ++g) {
    if (trace.skipped[g] == 0) continue;
    if (trace.placed[g] > 0) {
      classes.push_back(StopClassName(found.plan, StopKind::Middle, static_cast<BlockGroup>(g)));
      return;
    }
    // Groups passed on the way back had nothing placed and nothing skipped, so they can't be where
    // the laying ended. With 2 blocks placed in group 1, none in group 2 and 3 skipped in group 3,
    // the stop is at the end of group 1.
    for (int before = g - 1; before >= 0; --before) {
      if (trace.placed[before] > 0) {
        classes.push_back(
            StopClassName(found.plan, StopKind::End, static_cast<BlockGroup>(before)));
        return;
      }
    }
    // Corner is only a filler, as StopClassName ignores the group for BeforeAny.
    classes.push_back(StopClassName(found.plan, StopKind::BeforeAny, BlockGroup::Corner));
    return;
  }
}

// The classes of a case that are not its plan and limit.
std::vector<std::string> OtherClasses(const BoardInput& input, const BoardClass& found) {
  std::vector<std::string> classes;
  const RunTrace& trace = found.trace;
  // A limit above the full number leaves the board as complete as the exact one, so both count as
  // full.
  const bool full = found.limit == LimitRegime::Full || found.limit == LimitRegime::AboveFull;
  const bool built = found.limit != LimitRegime::Empty;
  if (trace.merge != MergeHit::NoMerge) classes.push_back(MergeClassName(trace.merge));
  if (trace.startingBlock != Step::None) {
    classes.push_back(StartingBlockClassName(trace.startingBlock));
  }
  if (trace.fixUp != Step::None) classes.push_back(FixUpClassName(trace.planKey, trace.fixUp));
  AddStopClass(found, classes);
  if (trace.mended) classes.push_back(MendedClassName(found.plan, found.exchanged));
  if (found.plan == Plan::Fallback) {
    classes.push_back(FallbackClassName(found.refused, found.tooFewColumns));
  }
  // Boards of the two-row and three-row plans get no regions class. A board that is not full gets
  // none either, since a region may be empty there only because of the limit.
  if (full && found.plan != Plan::TwoRows && found.plan != Plan::ThreeRows) {
    const auto has = [&](BlockGroup g) { return trace.placed[static_cast<int>(g)] > 0; };
    classes.push_back(RegionsClassName(found.plan, found.exchanged, has(BlockGroup::Region1),
                                       has(BlockGroup::Region2), has(BlockGroup::Region3)));
  }
  if (input.k == INT32_MIN || input.k == INT32_MAX) {
    classes.push_back(EndOfKClassName(found.plan, input.k == INT32_MAX));
  }
  // The residues of a board laid in full: an empty or cut board shows little of its plan.
  if (input.n >= 4 && full) classes.push_back(ResidueClassName(input.n % 6, input.m % 6));
  for (const CornerClass& corner : kCorners) {
    if (corner.meets(input, built, full)) classes.push_back(corner.name);
  }
  return classes;
}

}  // namespace

// Names the plan in `plan`, so a board that fell back is named as a fallback here; the plan it was
// refused appears only in FallbackClassName.
std::string PlanClassName(const BoardClass& found) {
  return std::string(PlanName(found.plan)) + (found.exchanged ? " exchanged" : "") + ", " +
         LimitName(found.limit);
}

std::string ClassSlug(const BoardClass& found) {
  return std::string(PlanSlug(found.plan)) + (found.exchanged ? "-exchanged" : "") + "-" +
         LimitSlug(found.limit);
}

// Also forms the middle of the fix-up names, so a change of wording here changes those classes
// too.
std::string ResidueClassName(int nModSix, int mModSix) {
  return "n mod 6 = " + std::to_string(nModSix) + ", m mod 6 = " + std::to_string(mModSix);
}

std::vector<std::string> EveryClassName() {
  std::vector<std::string> names;
  for (const Plan plan : kPlans) {
    for (const bool exchanged : {false, true}) {
      // PlanClassName reads only the plan, the exchange and the limit; the other values in the
      // BoardClass are fillers.
      for (const LimitRegime limit : kLimits)
        names.push_back(PlanClassName({plan, exchanged, Plan::Standard, false, limit, 0, {}}));
    }
  }
  for (const MergeHit how : kMergeHits)
    names.push_back(MergeClassName(how));
  for (const Step step : {Step::Laid, Step::Skipped})
    names.push_back(StartingBlockClassName(step));
  for (const int key : kFixUpKeys) {
    for (const Step step : {Step::Laid, Step::Skipped})
      names.push_back(FixUpClassName(key, step));
  }
  for (const Plan plan : kPlans) {
    // Added once per plan, outside the loop over groups, because the name would be the same for
    // each group.
    names.push_back(StopClassName(plan, StopKind::BeforeAny, BlockGroup::Corner));
    for (int g = 0; g < kBlockGroups; ++g) {
      for (const StopKind kind : {StopKind::Middle, StopKind::End})
        names.push_back(StopClassName(plan, kind, static_cast<BlockGroup>(g)));
    }
  }
  for (const Plan plan : kPlans) {
    for (const bool exchanged : {false, true})
      names.push_back(MendedClassName(plan, exchanged));
  }
  for (const Plan refused :
       {Plan::FourByFourCorner, Plan::NineteenCellCorner, Plan::FiveByNineCorner}) {
    for (const bool tooFewColumns : {false, true})
      names.push_back(FallbackClassName(refused, tooFewColumns));
  }
  for (const Plan plan : kPlans) {
    for (const bool exchanged : {false, true}) {
      // The three low bits stand for regions 1, 2 and 3: 5 is binary 101 and gives "blocks in
      // regions 1 and 3", 0 gives "blocks in no region".
      for (int regions = 0; regions < 8; ++regions) {
        names.push_back(RegionsClassName(plan, exchanged, (regions & 1) != 0, (regions & 2) != 0,
                                         (regions & 4) != 0));
      }
    }
  }
  for (const Plan plan : kPlans) {
    for (const bool highest : {false, true})
      names.push_back(EndOfKClassName(plan, highest));
  }
  for (int a = 0; a < 6; ++a) {
    for (int b = 0; b < 6; ++b)
      names.push_back(ResidueClassName(a, b));
  }
  for (const CornerClass& corner : kCorners)
    names.push_back(corner.name);
  return names;
}

std::vector<std::string> ClassesOf(const BoardInput& input, const BoardClass& found) {
  std::vector<std::string> classes = {PlanClassName(found)};
  // The names are moved out of a temporary vector that lives until the loop ends.
  for (std::string& name : OtherClasses(input, found))
    classes.push_back(std::move(name));
  return classes;
}

std::vector<std::string> ClassesOf(const BoardInput& input) {
  // Columns go before rows in this call, although the class names put n first.
  return ClassesOf(input, ClassOfBoard(input.m, input.n, input.k));
}

}  // namespace quembly
