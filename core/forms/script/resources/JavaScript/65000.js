// The form-support script of Kelo PDF 5: the functions that the format, keystroke, validate and
// calculate actions of form fields call by name, and the constants that form scripts expect. It
// runs once in every document context before the document's own scripts and reaches the program
// only through app, util, event and the document's fields.

// Messages in the interface language, with %1%, %2% placeholders; read as values from the app.
var IDS_GREATER_THAN = app.getString("EScript", "IDS_GREATER_THAN");
var IDS_GT_AND_LT = app.getString("EScript", "IDS_GT_AND_LT");
var IDS_LESS_THAN = app.getString("EScript", "IDS_LESS_THAN");
var IDS_INVALID_MONTH = app.getString("EScript", "IDS_INVALID_MONTH");
var IDS_INVALID_DATE = app.getString("EScript", "IDS_INVALID_DATE");
var IDS_INVALID_DATE2 = app.getString("EScript", "IDS_INVALID_DATE2");
var IDS_INVALID_VALUE = app.getString("EScript", "IDS_INVALID_VALUE");
var IDS_AM = app.getString("EScript", "IDS_AM");
var IDS_PM = app.getString("EScript", "IDS_PM");
var IDS_MONTH_INFO = app.getString("EScript", "IDS_MONTH_INFO");
var IDS_STARTUP_CONSOLE_MSG = app.getString("EScript", "IDS_STARTUP_CONSOLE_MSG");

var color = {
  transparent: ["T"],
  black: ["G", 0],
  white: ["G", 1],
  dkGray: ["G", 0.25],
  gray: ["G", 0.5],
  ltGray: ["G", 0.75],
  red: ["RGB", 1, 0, 0],
  green: ["RGB", 0, 1, 0],
  blue: ["RGB", 0, 0, 1],
  cyan: ["CMYK", 1, 0, 0, 0],
  magenta: ["CMYK", 0, 1, 0, 0],
  yellow: ["CMYK", 0, 0, 1, 0],
  convert: function (c, space) { return ColorConvert(c, space); },
  equal: function (a, b) { return ColorEqual(a, b); }
};

var font = {
  Times: "Times-Roman", TimesB: "Times-Bold", TimesI: "Times-Italic", TimesBI: "Times-BoldItalic",
  Helv: "Helvetica", HelvB: "Helvetica-Bold", HelvI: "Helvetica-Oblique", HelvBI: "Helvetica-BoldOblique",
  Cour: "Courier", CourB: "Courier-Bold", CourI: "Courier-Oblique", CourBI: "Courier-BoldOblique",
  Symbol: "Symbol", ZapfD: "ZapfDingbats",
  KaGo: "HeiseiKakuGo-W5-UniJIS-UCS2-H", KaMi: "HeiseiMin-W3-UniJIS-UCS2-H"
};
var border = { s: "solid", d: "dashed", b: "beveled", i: "inset", u: "underline" };
var style = { ch: "check", cr: "cross", di: "diamond", ci: "circle", st: "star", sq: "square" };
var highlight = { n: "none", i: "invert", p: "push", o: "outline" };
var zoomtype = {
  none: "NoVary", fitW: "FitWidth", fitH: "FitHeight", fitP: "FitPage", fitV: "FitVisibleWidth",
  pref: "Preferred", refW: "ReflowWidth"
};
var cursor = { visible: 0, hidden: 1, delay: 2 };
var trans = {
  blindsH: "BlindsHorizontal", blindsV: "BlindsVertical", boxI: "BoxIn", boxO: "BoxOut",
  dissolve: "Dissolve", glitterD: "GlitterDown", glitterR: "GlitterRight", glitterRD: "GlitterRightDown",
  random: "Random", replace: "Replace", splitHI: "SplitHorizontalIn", splitHO: "SplitHorizontalOut",
  splitVI: "SplitVerticalIn", splitVO: "SplitVerticalOut", wipeD: "WipeDown", wipeL: "WipeLeft",
  wipeR: "WipeRight", wipeU: "WipeUp"
};
var position = { textOnly: 0, iconOnly: 1, iconTextV: 2, textIconV: 3, iconTextH: 4, textIconH: 5, overlay: 6 };
var scaleWhen = { always: 0, never: 1, tooBig: 2, tooSmall: 3 };
var scaleHow = { proportional: 0, anamorphic: 1 };
var display = { visible: 0, hidden: 1, noPrint: 2, noView: 3 };
var permission = {
  document: "Document", page: "Page", link: "Link", bookmark: "Bookmark", thumbnail: "Thumbnail",
  annot: "Annot", form: "Form", signature: "Signature",
  all: "All", any: "Any", create: "Create", del: "Delete", modify: "Modify", copy: "Copy",
  accessible: "Accessible", select: "Select", open: "Open", secure: "Secure", print: "Print",
  printHigh: "PrintHigh", online: "Online", fillIn: "FillIn", rotate: "Rotate", crop: "Crop",
  summarize: "Summarize", insert: "Insert", replace: "Replace", reorder: "Reorder", fullSave: "FullSave",
  "import": "Import", "export": "Export"
};

// Colours -------------------------------------------------------------------------------------

function ColorConvert(c, space) {
  if (!c || !c.length) return c;
  var from = c[0];
  if (from == space || from == "T" || space == "T") return c;
  var gray;
  if (from == "G") gray = c[1];
  if (space == "G") {
    if (from == "RGB") return ["G", 0.3 * c[1] + 0.59 * c[2] + 0.11 * c[3]];
    if (from == "CMYK") return ["G", 1 - Math.min(1, 0.3 * c[1] + 0.59 * c[2] + 0.11 * c[3] + c[4])];
  }
  if (space == "RGB") {
    if (from == "G") return ["RGB", gray, gray, gray];
    if (from == "CMYK")
      return ["RGB", 1 - Math.min(1, c[1] + c[4]), 1 - Math.min(1, c[2] + c[4]), 1 - Math.min(1, c[3] + c[4])];
  }
  if (space == "CMYK") {
    if (from == "G") return ["CMYK", 0, 0, 0, 1 - gray];
    if (from == "RGB") return ["CMYK", 1 - c[1], 1 - c[2], 1 - c[3], 0];
  }
  return c;
}

function ColorEqual(a, b) {
  if (a[0] == "G") a = ColorConvert(a, b[0]);
  else b = ColorConvert(b, a[0]);
  if (a[0] != b[0] || a.length != b.length) return false;
  for (var i = 1; i < a.length; i++)
    if (a[i] != b[i]) return false;
  return true;
}

// Text and number helpers ---------------------------------------------------------------------

// A message with its %1%, %2%, ... placeholders filled in; a translation may order them freely.
function AFFillMessage(text) {
  var args = arguments;
  return String(text).replace(/%(\d)%/g, function (all, n) {
    return n < args.length ? String(args[n]) : "";
  });
}

function AFStringReplace(text, from, to) { return String(text).split(from).join(to); }

function isNumber(c) { return /^[0-9]$/.test(c); }
function isAlphabetic(c) { return /^[A-Za-z]$/.test(c); }
function isAlphaNumeric(c) { return /^[A-Za-z0-9]$/.test(c); }

function AFExactMatch(re, text) {
  var found = re.exec(text);
  return found != null && found[0] == text;
}

function AFExtractRegExp(re, text) {
  var found = re.exec(text);
  if (!found) return null;
  return [found[0], text.substring(0, found.index) + text.substring(found.index + found[0].length)];
}

function AFExtractNums(text) {
  var nums = String(text).match(/\d+/g);
  return nums ? nums : null;
}

function AFBuildRegExps(list) {
  var res = [];
  for (var i = 0; i < list.length; i++) res.push(new RegExp("^(?:" + list[i] + ")$", "i"));
  return res;
}

function AFMatchesAny(res, text) {
  for (var i = 0; i < res.length; i++)
    if (res[i].test(text)) return true;
  return false;
}

function AFMakeArrayFromList(list) {
  if (typeof list == "string") return list.split(/, ?/);
  return list;
}

// A number from a text whose decimal separator may be a point or a comma; null without digits.
function AFMakeNumber(value) {
  if (typeof value == "number") return value;
  if (value == null) return null;
  var text = String(value).replace(/^\s+|\s+$/g, "");
  if (!/\d/.test(text)) return null;
  text = text.replace(",", ".");
  var n = Number(text);
  if (!isNaN(n)) return n;
  n = parseFloat(text);
  return isNaN(n) ? null : n;
}

// The field's text as it will be after the keystroke.
function AFMergeChange(ev) {
  var value = String(ev.value);
  if (ev.willCommit) return value;
  var start = ev.selStart >= 0 ? ev.selStart : 0;
  var end = ev.selEnd >= start ? ev.selEnd : start;
  return value.substring(0, start) + ev.change + value.substring(end);
}

// Turns a keystroke down: at commit with a message (unless silenced), while typing with a beep.
function AFRejectKeystroke(message) {
  if (event.willCommit) {
    if (!event.silenceErrors) app.alert(message, 0);
  } else {
    app.beep(0);
  }
  event.rc = false;
}

function AFTargetName() { return event.target && event.target.name != null ? event.target.name : ""; }

// Numbers and percentages ---------------------------------------------------------------------

function AFNumberText(n, nDec, sepStyle) { return util.printf("%," + sepStyle + "." + nDec + "f", n); }

function AFNumber_Format(nDec, sepStyle, negStyle, currStyle, strCurrency, bCurrencyPrepend) {
  var n = AFMakeNumber(event.value);
  if (n === null) {
    event.value = "";
    return;
  }
  var negative = n < 0;
  var currency = strCurrency == null ? "" : String(strCurrency);
  var parens = negative && (negStyle == 2 || negStyle == 3);
  if (negStyle != 0 || bCurrencyPrepend) n = Math.abs(n);
  if (negStyle == 1 || negStyle == 3) {
    if (event.target) event.target.textColor = negative ? color.red : color.black;
  }
  var text = AFNumberText(n, nDec, sepStyle);
  if (bCurrencyPrepend) text = currency + text;
  else text = text + currency;
  if (parens) text = "(" + text + ")";
  if (negative && bCurrencyPrepend && negStyle == 0) text = "-" + text;
  event.value = text;
}

function AFNumberPatterns(commaDecimal, commit) {
  var point = commaDecimal ? (commit ? "[.,]" : ",") : "\\.";
  if (commit) return new RegExp("^[+-]?(?:\\d+(?:" + point + "\\d*)?|" + point + "\\d+)$");
  return new RegExp("^[+-]?\\d*" + point + "?\\d*$");
}

function AFNumber_Keystroke(nDec, sepStyle, negStyle, currStyle, strCurrency, bCurrencyPrepend) {
  var value = AFMergeChange(event);
  if (!value) return;
  var commaDecimal = sepStyle > 1;
  var text = event.willCommit ? value.replace(/^\s+|\s+$/g, "") : value;
  if (!AFNumberPatterns(commaDecimal, event.willCommit).test(text)) {
    AFRejectKeystroke(AFFillMessage(IDS_INVALID_VALUE, AFTargetName()));
    return;
  }
  if (event.willCommit && commaDecimal) event.value = String(Number(text.replace(",", ".")));
}

function AFPercent_Format(nDec, sepStyle) {
  var n = AFMakeNumber(event.value);
  if (n === null) {
    event.value = "";
    return;
  }
  event.value = AFNumberText(n * 100, nDec, sepStyle) + "%";
}

function AFPercent_Keystroke(nDec, sepStyle) { AFNumber_Keystroke(nDec, sepStyle, 0, 0, "", true); }

// Months, dates and times ---------------------------------------------------------------------

// [name, number] pairs from IDS_MONTH_INFO ("January 1 February 2 ...").
var AFMonthList = (function () {
  var list = [];
  var pieces = String(IDS_MONTH_INFO).split(/ (?=\d)/);
  for (var i = 0; i + 1 < pieces.length; i++) {
    var name = pieces[i].replace(/^\d+ /, "");
    var number = parseInt(pieces[i + 1], 10);
    if (name) list.push([name, number]);
  }
  if (list.length == 0) {
    var english = ["January", "February", "March", "April", "May", "June", "July", "August", "September",
                   "October", "November", "December"];
    for (var m = 0; m < 12; m++) list.push([english[m], m + 1]);
  }
  return list;
})();

function AFGetMonthIndex(text) {
  var start = String(text).substring(0, 3).toLowerCase();
  for (var i = 0; i < AFMonthList.length; i++)
    if (AFMonthList[i][0].substring(0, 3).toLowerCase() == start) return AFMonthList[i][1];
  return 0;
}

// The number of the first month name (or its first three letters) in the text; 0 for none.
function AFMatchMonth(text) {
  var lower = String(text).toLowerCase();
  for (var i = 0; i < AFMonthList.length; i++) {
    var name = AFMonthList[i][0].toLowerCase();
    if (lower.indexOf(name) >= 0 || (name.length > 3 && lower.indexOf(name.substring(0, 3)) >= 0))
      return AFMonthList[i][1];
  }
  return 0;
}

function AFGetMonthString(n) {
  for (var i = 0; i < AFMonthList.length; i++)
    if (AFMonthList[i][1] == n) return AFMonthList[i][0];
  return IDS_INVALID_MONTH;
}

function AFDateHorizon(year) {
  if (year < 50) return 2000 + year;
  if (year < 100) return 1900 + year;
  return year;
}

// A date that is exactly the one asked for (31 February is none), or null.
function AFDateFromYMD(year, month, day, hours, minutes, seconds) {
  var date = new Date(2000, 0, 1, hours || 0, minutes || 0, seconds || 0);
  date.setFullYear(year, month - 1, day);
  if (date.getFullYear() != year || date.getMonth() != month - 1 || date.getDate() != day) return null;
  return date;
}

// The format's letters with escaped characters removed.
function AFUnescapedFormat(format) { return String(format).replace(/\\./g, ""); }

function AFParseDateYCount(format) {
  var found = AFUnescapedFormat(format).match(/[yj]/g);
  return found ? found.length : 0;
}

// The order of year, month and day in the format as "y", "m", "d" letters.
function AFParseDateOrder(format) {
  var plain = AFUnescapedFormat(format);
  var order = "";
  for (var i = 0; i < plain.length; i++) {
    var c = plain.charAt(i) == "j" ? "y" : plain.charAt(i);
    if ((c == "y" || c == "m" || c == "d") && order.indexOf(c) < 0) order += c;
  }
  if (order.indexOf("m") < 0) order += "m";
  if (order.indexOf("d") < 0) order += "d";
  if (order.indexOf("y") < 0) order += "y";
  return order;
}

function AFTimePattern() {
  function quote(text) { return String(text).replace(/[.*+?^${}()|[\]\\]/g, "\\$&"); }
  var am = IDS_AM ? quote(IDS_AM) : "am";
  var pm = IDS_PM ? quote(IDS_PM) : "pm";
  return new RegExp("(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*(" + am + "|" + pm + "|am|pm|a|p)?", "i");
}

// [hours, minutes, seconds, rest of the text] of the first time in the text, or null.
function AFExtractTime(text) {
  var found = AFTimePattern().exec(text);
  if (!found) return null;
  var hours = parseInt(found[1], 10);
  var minutes = parseInt(found[2], 10);
  var seconds = found[3] ? parseInt(found[3], 10) : 0;
  if (found[4]) {
    var word = found[4].toLowerCase();
    var pm = word == String(IDS_PM).toLowerCase() || word == "pm" || word == "p";
    if (hours < 1 || hours > 12) return null;
    if (pm && hours < 12) hours += 12;
    if (!pm && hours == 12) hours = 0;
  }
  if (hours > 23 || minutes > 59 || seconds > 59) return null;
  return [hours, minutes, seconds, text.substring(0, found.index) + text.substring(found.index + found[0].length)];
}

// Today at the time in the text, or null when the text holds no time.
function AFParseTime(text, date) {
  var time = AFExtractTime(String(text));
  if (!time || /\d/.test(time[3])) return null;
  var day = date ? new Date(date.getTime()) : new Date();
  day.setHours(time[0], time[1], time[2], 0);
  return day;
}

function AFParseDateEx(value, format) {
  var text = String(value);
  if (text.replace(/\s/g, "") == "") {
    var today = new Date();
    today.setHours(12, 0, 0, 0);
    return today;
  }
  var order = AFParseDateOrder(format);
  var yCount = AFParseDateYCount(format);
  var hours = 0, minutes = 0, seconds = 0;
  var time = AFExtractTime(text);
  if (time) {
    hours = time[0];
    minutes = time[1];
    seconds = time[2];
    text = time[3];
  }
  var nums = AFExtractNums(text) || [];
  var month = AFMatchMonth(text);
  var now = new Date();
  var year = 0, day = 0;
  var n = function (i) { return parseInt(nums[i], 10); };
  var before = function (a, b) { return order.indexOf(a) < order.indexOf(b); };
  if (nums.length >= 3) {
    var values = { y: 0, m: 0, d: 0 };
    for (var i = 0; i < 3; i++) values[order.charAt(i)] = n(i);
    year = values.y;
    month = values.m;
    day = values.d;
  } else if (nums.length == 2 && month) {
    if (before("y", "d")) { year = n(0); day = n(1); } else { day = n(0); year = n(1); }
  } else if (nums.length == 2) {
    if (before("y", "d")) {
      if (before("y", "m")) { year = n(0); month = n(1); } else { month = n(0); year = n(1); }
      day = 1;
    } else {
      if (before("m", "d")) { month = n(0); day = n(1); } else { day = n(0); month = n(1); }
      year = now.getFullYear();
    }
  } else if (nums.length == 1 && month) {
    if (before("y", "d")) { year = n(0); day = 1; } else { day = n(0); year = now.getFullYear(); }
  } else if (nums.length == 1) {
    var plain = AFUnescapedFormat(format);
    var digits = nums[0];
    if (digits.length != plain.length) return null;
    var parts = { y: "", m: "", d: "" };
    for (var k = 0; k < plain.length; k++) {
      var c = plain.charAt(k) == "j" ? "y" : plain.charAt(k);
      if (c in parts) parts[c] += digits.charAt(k);
    }
    if (!parts.m || !parts.d) return null;
    year = parts.y ? parseInt(parts.y, 10) : now.getFullYear();
    month = parseInt(parts.m, 10);
    day = parseInt(parts.d, 10);
    if (!parts.y) yCount = 4;
  } else {
    return null;
  }
  if (yCount >= 3 && year < 100) return null;
  if (year > 9999) return null;
  year = AFDateHorizon(year);
  return AFDateFromYMD(year, month, day, hours, minutes, seconds);
}

function AFParseDate(value, format) { return AFParseDateEx(value, format); }

// A PDF date ("D:YYYYMMDDHHmmSS") or a text in the format.
function AFParseDateWithPDF(value, format) {
  var pdf = /^D:(\d{4})(\d{2})?(\d{2})?(\d{2})?(\d{2})?(\d{2})?/.exec(String(value));
  if (!pdf) return AFParseDateEx(value, format);
  var part = function (i, missing) { return pdf[i] ? parseInt(pdf[i], 10) : missing; };
  return AFDateFromYMD(part(1, 0), part(2, 1), part(3, 1), part(4, 0), part(5, 0), part(6, 0));
}

var AFDateFormats = ["m/d", "m/d/yy", "mm/dd/yy", "mm/yy", "d-mmm", "d-mmm-yy", "dd-mmm-yy", "yy-mm-dd",
                     "mmm-yy", "mmmm-yy", "mmm d, yyyy", "mmmm d, yyyy", "m/d/yy h:MM tt", "m/d/yy HH:MM"];
var AFTimeFormats = ["HH:MM", "h:MM tt", "HH:MM:ss", "h:MM:ss tt"];

function AFDate_FormatEx(format) {
  if (!event.value) return;
  var date = AFParseDateEx(event.value, format);
  if (!date) {
    event.value = "";
    app.alert("Invalid date. Field should match format [" + format + "]");
    return;
  }
  event.value = dateFormat(date, format);
}

function AFDate_Format(n) { AFDate_FormatEx(AFDateFormats[n] || AFDateFormats[0]); }

function AFDate_KeystrokeEx(format) {
  if (!event.willCommit || !event.value) return;
  if (!AFParseDateEx(event.value, format))
    AFRejectKeystroke(AFFillMessage(IDS_INVALID_DATE, AFTargetName(), format));
}

function AFDate_Keystroke(n) { AFDate_KeystrokeEx(AFDateFormats[n] || AFDateFormats[0]); }

function AFTime_FormatEx(format) {
  if (!event.value) return;
  var date = AFParseTime(event.value, null);
  if (!date) {
    event.value = "";
    app.alert("Invalid time. Field should match format [" + format + "]");
    return;
  }
  event.value = dateFormat(date, format);
}

function AFTime_Format(n) { AFTime_FormatEx(AFTimeFormats[n] || AFTimeFormats[0]); }

function AFTime_Keystroke(n) {
  if (!event.willCommit || !event.value) return;
  if (!AFParseTime(event.value, null)) AFRejectKeystroke(AFFillMessage(IDS_INVALID_VALUE, AFTargetName()));
}

// Dates as text by a mask: d dd ddd dddd, m mm mmm mmmm, yy yyyy, h hh H HH, M MM, s ss, l L,
// t tt T TT, Z, o, S; text in quotes is copied. Day and month names are English.
var dateFormat = (function () {
  var days = ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"];
  var months = ["January", "February", "March", "April", "May", "June", "July", "August", "September",
                "October", "November", "December"];
  var token = /d{1,4}|m{1,4}|yy(?:yy)?|([HhMsTt])\1?|[LloSZ]|"[^"]*"|'[^']*'/g;
  function pad(value, length) {
    var text = String(value);
    while (text.length < length) text = "0" + text;
    return text;
  }
  function offset(date) {
    var minutes = -date.getTimezoneOffset();
    var sign = minutes < 0 ? "-" : "+";
    minutes = Math.abs(minutes);
    return sign + pad(Math.floor(minutes / 60), 2) + pad(minutes % 60, 2);
  }
  return function (date, mask) {
    if (!(date instanceof Date) || isNaN(date.getTime())) return "";
    var d = date.getDate(), D = date.getDay(), m = date.getMonth(), y = date.getFullYear();
    var H = date.getHours(), M = date.getMinutes(), s = date.getSeconds(), L = date.getMilliseconds();
    var parts = {
      d: d, dd: pad(d, 2), ddd: days[D].substring(0, 3), dddd: days[D],
      m: m + 1, mm: pad(m + 1, 2), mmm: months[m].substring(0, 3), mmmm: months[m],
      yy: pad(y % 100, 2), yyyy: pad(y, 4),
      h: H % 12 || 12, hh: pad(H % 12 || 12, 2), H: H, HH: pad(H, 2),
      M: M, MM: pad(M, 2), s: s, ss: pad(s, 2),
      l: pad(L, 3), L: pad(Math.round(L / 10) > 99 ? 99 : Math.round(L / 10), 2),
      t: H < 12 ? "a" : "p", tt: H < 12 ? "am" : "pm", T: H < 12 ? "A" : "P", TT: H < 12 ? "AM" : "PM",
      Z: "GMT" + offset(date), o: offset(date),
      S: ["th", "st", "nd", "rd"][d % 10 > 3 ? 0 : ((d % 100 - d % 10 != 10) * d) % 10]
    };
    return String(mask).replace(token, function (found) {
      if (found in parts) return String(parts[found]);
      return found.substring(1, found.length - 1);
    });
  };
})();

// Zip codes, phone and social security numbers -----------------------------------------------

function AFSpecial_Format(n) {
  var value = event.value == null ? "" : String(event.value);
  if (!value) return;
  var mask;
  switch (Number(n)) {
    case 0: mask = "99999"; break;
    case 1: mask = "99999-9999"; break;
    case 2: mask = util.printx("9999999999", value).length >= 10 ? "(999) 999-9999" : "999-9999"; break;
    case 3: mask = "999-99-9999"; break;
    default: return;
  }
  event.value = util.printx(mask, value);
}

var AFSpecialPatterns = (function () {
  var sep = "[.\\- ]?";
  return [
    // zip
    [AFBuildRegExps(["\\d{0,5}"]), AFBuildRegExps(["\\d{5}"])],
    // zip + 4
    [AFBuildRegExps(["\\d{0,5}" + sep + "\\d{0,4}"]), AFBuildRegExps(["\\d{5}" + sep + "\\d{4}"])],
    // phone
    [AFBuildRegExps(["\\d{0,3}" + sep + "\\d{0,3}" + sep + "\\d{0,4}",
                     "\\(\\d{0,3}\\)?" + sep + "\\d{0,3}" + sep + "\\d{0,4}",
                     "\\(?\\d{0,3}" + sep + "\\d{0,3}" + sep + "\\d{0,4}",
                     "011[\\d.\\- ]*"]),
     AFBuildRegExps(["\\d{3}" + sep + "\\d{4}", "\\d{3}" + sep + "\\d{3}" + sep + "\\d{4}",
                     "\\(\\d{3}\\)" + sep + "\\d{3}" + sep + "\\d{4}", "011[\\d.\\- ]+"])],
    // social security number
    [AFBuildRegExps(["\\d{0,3}" + sep + "\\d{0,2}" + sep + "\\d{0,4}"]),
     AFBuildRegExps(["\\d{3}" + sep + "\\d{2}" + sep + "\\d{4}"])]
  ];
})();

function AFSpecial_Keystroke(n) {
  var patterns = AFSpecialPatterns[Number(n)];
  if (!patterns) return;
  var value = AFMergeChange(event);
  if (!value) return;
  if (!AFMatchesAny(patterns[event.willCommit ? 1 : 0], value))
    AFRejectKeystroke(AFFillMessage(IDS_INVALID_VALUE, AFTargetName()));
}

function isReservedMaskChar(c) { return c == "9" || c == "A" || c == "O" || c == "X"; }

function AFMaskCharFits(c, maskChar) {
  switch (maskChar) {
    case "9": return isNumber(c);
    case "A": return isAlphabetic(c);
    case "O": return isAlphaNumeric(c);
    case "X": return true;
  }
  return c == maskChar;
}

function maskSatisfied(value, mask) {
  if (value.length != mask.length) return false;
  for (var i = 0; i < mask.length; i++)
    if (!AFMaskCharFits(value.charAt(i), mask.charAt(i))) return false;
  return true;
}

function indexOfNextEssential(mask, from) {
  for (var i = from; i < mask.length; i++)
    if (isReservedMaskChar(mask.charAt(i))) return i;
  return -1;
}

function AFSpecial_KeystrokeEx(mask) {
  mask = String(mask);
  if (!mask) return;
  var value = AFMergeChange(event);
  if (!value) return;
  var message = AFFillMessage(IDS_INVALID_VALUE, AFTargetName());
  if (event.willCommit) {
    if (!maskSatisfied(value, mask)) AFRejectKeystroke(message);
    return;
  }
  // Literal characters of the mask that the user skipped are put in while typing at the end.
  var built = "";
  for (var vi = 0, mi = 0; vi < value.length; mi++) {
    if (mi >= mask.length) {
      AFRejectKeystroke(message);
      return;
    }
    var c = value.charAt(vi), m = mask.charAt(mi);
    if (isReservedMaskChar(m)) {
      if (!AFMaskCharFits(c, m)) {
        AFRejectKeystroke(message);
        return;
      }
      built += c;
      vi++;
    } else {
      built += m;
      if (c == m) vi++;
    }
  }
  var before = String(event.value).substring(0, event.selStart);
  var atEnd = event.selEnd >= String(event.value).length;
  if (atEnd && built.substring(0, before.length) == before) event.change = built.substring(before.length);
}

// Ranges and calculations ---------------------------------------------------------------------

function AFRange_Validate(bGreaterThan, nGreaterThan, bLessThan, nLessThan) {
  if (event.value === "" || event.value == null) return;
  var n = AFMakeNumber(event.value);
  if (n === null) return;
  var message = "";
  var outside = false;
  // The verdict is the range's alone: a host without message texts still rejects.
  if (bGreaterThan && bLessThan) {
    outside = n < nGreaterThan || n > nLessThan;
    if (outside) message = AFFillMessage(IDS_GT_AND_LT, nGreaterThan, nLessThan);
  } else if (bGreaterThan) {
    outside = n < nGreaterThan;
    if (outside) message = AFFillMessage(IDS_GREATER_THAN, nGreaterThan);
  } else if (bLessThan) {
    outside = n > nLessThan;
    if (outside) message = AFFillMessage(IDS_LESS_THAN, nLessThan);
  }
  if (!outside) return;
  if (message && !event.silenceErrors) app.alert(message, 0);
  event.rc = false;
}

function AFSimpleInit(cFunction) { return cFunction == "PRD" ? 1 : 0; }

function AFSimple(cFunction, a, b) {
  switch (cFunction) {
    case "PRD": return a * b;
    case "MIN": return Math.min(a, b);
    case "MAX": return Math.max(a, b);
    default: return a + b;
  }
}

function AFSimple_Calculate(cFunction, cFields) {
  var names = AFMakeArrayFromList(cFields) || [];
  var result = AFSimpleInit(cFunction);
  var count = 0;
  for (var i = 0; i < names.length; i++) {
    var field = getField(names[i]);
    if (!field || field.name == null) continue;
    var kids = field.getArray() || [];
    for (var k = 0; k < kids.length; k++) {
      var n = AFMakeNumber(kids[k].value);
      if (n === null) n = 0;
      result = count == 0 && (cFunction == "MIN" || cFunction == "MAX") ? n : AFSimple(cFunction, result, n);
      count++;
    }
  }
  if (cFunction == "AVG" && count > 0) result /= count;
  if (cFunction == "SUM" || cFunction == "AVG" || cFunction == "PRD") result = Number(result.toFixed(6));
  event.value = result;
}

// Signature fields lock the fields they name once signed.
function AFSignatureLock(doc, cOperation, cFields, bLock) {
  var names = AFMakeArrayFromList(cFields) || [];
  if (cOperation != "THESE") return;
  for (var i = 0; i < names.length; i++) {
    var field = doc.getField(names[i]);
    if (!field) continue;
    var kids = field.getArray() || [];
    for (var k = 0; k < kids.length; k++) kids[k].readonly = bLock;
  }
}

function AFSignature_Format(cOperation, cFields) {
  var signed = event.value != null && String(event.value) != "";
  AFSignatureLock(this, cOperation, cFields, signed);
}

// Web search and dictionary look-ups ---------------------------------------------------------

function SearchBuildURL(words) { return "https://duckduckgo.com/?q=" + encodeURIComponent(String(words)); }
function LookUpWordEnable(word) { return /^[^\s]+$/.test(String(word)); }
function LookUpWordDefinitionURL(word) { return "https://en.wiktionary.org/wiki/" + encodeURIComponent(String(word)); }
