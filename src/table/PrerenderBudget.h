#pragma once

// How much an idle turn draws ahead. A row starts only when the time already spent in the turn
// plus what rows have lately cost fits the budget, the first row of a turn too. The estimate is a
// moving average of the rows' costs; when it alone exceeds the budget, a turn that drew nothing
// lowers it to just under the budget, so rows dearer than the budget are drawn one every other
// turn instead of never (each such turn overruns by what its row costs beyond the estimate).
class PrerenderBudget {
public:
  explicit PrerenderBudget(double budgetMs, double estimateMs = 1) : m_budget(budgetMs), m_estimate(estimateMs) {}

  bool fits(double spentMs) const { return spentMs + m_estimate <= m_budget; }
  void drew(double tookMs) { m_estimate = 0.75 * m_estimate + 0.25 * tookMs; }
  // The turn ends; `drewAny` tells whether it drew a row.
  void turnEnded(bool drewAny) {
    if (!drewAny && m_estimate > m_budget * 0.9) m_estimate = m_budget * 0.9;
  }
  double estimate() const { return m_estimate; }
  double budget() const { return m_budget; }

private:
  double m_budget;
  double m_estimate;
};
