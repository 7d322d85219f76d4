#pragma once

namespace statistics {

// Numbered strings of the statistics viewer that code sets: texts of the window, its pickers,
// its charts and what screen readers say of the week table. 146..156 are the viewer's older
// ones, used by number where they are used.
enum StatisticText : int {
  sWeek = 400,                // the week column of the table and the printed report
  sTotalNode = 401,           // the tree node of all work
  sNoneNode = 402,            // the compare tree's node of no comparison
  sGatheringCancelled = 403,  // the detail page's total after Cancel
  sNoOptionsDialog = 404,     // "Customize tasks" without the options dialog
  sTimeHours = 405,           // the bar chart's value axis
  sDaysOfWeek = 406,          // the header row, for screen readers
  sWeekTable = 407,           // the week table, for screen readers
  sChooseDate = 408,          // the calendar button and its window
  sOpenList = 409,            // the task pickers' drop-down button
  sOutsidePeriod = 410,       // a cell before or after the period, for screen readers
  sNotWorked = 411,           // a day without time, for screen readers
  sComparedCell = 412,        // joins the compared time to a cell's text, for screen readers
  sProgress = 413,            // the progress bar of the wait window, for screen readers
  sShare = 414,               // a slice's share of the period, after its time
  sLegend = 415,              // the pie's legend, for screen readers
  sCopy = 416,                // the context menu of the table and the list
  sSaveAsPdf = 417,           // the preview's button that writes the report as a PDF file
  sPdfFiles = 418,            // the file chooser's filter

  // Names of controls that share a caption, for screen readers (450..).
  sChooseDateFrom = 450,  // the calendar buttons of the two date fields
  sChooseDateTo = 451,
  sMarkColour1 = 452,  // the three colour swatches of the day marks
  sMarkColour2 = 453,
  sMarkColour3 = 454,
  sMarkHours2 = 455,  // the two hour thresholds
  sMarkHours3 = 456,
};

}  // namespace statistics
