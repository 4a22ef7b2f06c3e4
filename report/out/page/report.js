// The report page: every chart and table of the chosen period, drawn from the numbers the
// program embeds (sthenolog-data: packed, compressed and Base64, described in
// out/page_data.h), the choice of the period and of one exercise (kept in the address's
// fragment), and the details shown on hover. Texts are set as text only; no markup is made
// from the diary's texts. The data is read once the page is parsed; when the first view is
// drawn the root element says so (data-drawn="1"), and a page whose data cannot be read says
// that in place of the charts.
(function () {
  "use strict";

  var T = {
    title: "トレーニングの進捗レポート",
    until: "～", none: "―", day: "日", dayUnit: "日", kg: "kg", times: "×", reps: "回", setsUnit: "セット",
    linesUnit: "行", year: "年", month: "月",
    periods: {"4w": "4週間", "3m": "3か月", "12m": "12か月", all: "すべて"},
    chooseYear: "年ごと", yearOption: "年",
    period: "期間", previous: "前の期間", noPrevious: "前の期間の記録はありません", change: "差",
    trainingDays: "トレーニング日", daysPerWeek: "1週あたりのトレーニング日", sets: "セット数",
    volume: "ボリューム", totalVolume: "総ボリューム", trendWeight: "体重 (トレンド、期間の最後)",
    mainLifts: "主な種目の推定1RM (期間の最高)", daysRead: "記録のある日",
    weight: "体重", lean: "除脂肪体重", fat: "体脂肪率", trend: "トレンド", daily: "毎日の値",
    fatAxis: "体脂肪率 (%、右の目盛り)", noBody: "この期間には体重と体脂肪率の記録がありません。",
    rate: "期間の最後の4週間のトレンドの変化", perWeek: "kg/週",
    monthlyAverages: "月ごとの平均", yearlyAverages: "年ごとの平均", openYears: " (月ごとは年の行を開くと出ます)",
    monthColumn: "月", yearColumn: "年", openYear: "の月ごとの平均を開く",
    rest: "トレーニングなし", planned: "予定", notDone: "実施なし", plannedDay: "予定だけの日", less: "少", more: "多", weekdays: "日月火水木金土",
    noTraining: "この期間にはエクササイズの記録がありません。",
    band: "目安", setsPerWeek: "1週あたりのセット数 (平均)", trainedPerWeek: "1週あたりのトレーニング日 (平均)",
    bodyPart: "部位", inBand: "目安の範囲", belowBand: "目安より少ない", aboveBand: "目安より多い", verdict: "目安と比べて",
    averageSets: "平均", weekOf: "週",
    exercise: "エクササイズ", sessions: "セッション", first: "最初", last: "最後", bestSet: "ベストセット",
    bestE1rm: "最高の推定1RM", largestVolume: "最大のセッションボリューム", e1rm: "推定1RM",
    record: "自己ベスト", weekBest: "週ごとの最高の推定1RM", sessionPoint: "セッションの推定1RM", bestWeight: "セッションの最高重量",
    sessionVolume: "セッションボリューム", date: "日付", set: "セット", beat: "更新前の記録", firstRecord: "初めての記録",
    noRecords: "この期間に更新された自己ベストはありません。", repMax: "最高重量", noRepMaxes: "この期間にはウェイトのあるセットがありません。",
    chooser: "エクササイズを選ぶ (入力で絞り込み、↑↓で選んで Enter)", chooserPlaceholder: "種目名を入力",
    noSession: "この期間にはこのエクササイズの記録がありません。", sessionsInPeriod: "期間中のセッション",
    daysSpan: "日間の平均", previousSpan: "、前の期間 ", shortSpan: " (14日未満: 目安とは比べません)", shortVerdict: "14日未満",
    kind: "種類", repMaxKind: "の最高重量", moreReps: "13回以上",
    repsColumn: "レップ数", allRecords: "すべての記録を表示", items: "件",
    liftsDefault: "既定: 期間中のセッションが最も多い、推定1RMのある4種目", liftsCommand: "--main-lifts で選んだ種目",
    liftsPage: "このページで選んだ種目",
    bodyWeightLoad: "体重を含む種目: 重量はその日の体重 (記録のない日はトレンド) ＋追加の重量です。", chooseLifts: "主な種目を選ぶ", defaultLifts: "既定に戻す",
    unreadable: "このページのデータを読み取れませんでした。ファイルが途中で切れているか、このブラウザでは圧縮されたデータを読めません。"
  };

  // ---- Reading the data ----
  // The bytes of the Base64 text.
  function base64Bytes(text) {
    if (typeof Uint8Array.fromBase64 === "function") return Uint8Array.fromBase64(text);
    var binary = atob(text), bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }
  // The fields of the packed bytes, as out/page_data.h describes them.
  function unpack(bytes) {
    if (new Uint8Array(new Uint16Array([1]).buffer)[0] !== 1) throw new Error("a machine whose numbers are big-endian");
    var at = 0, view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    var words = new TextDecoder();
    var ONE = BigInt(1), TWO = BigInt(2), SEVEN = BigInt(7), LOW = BigInt(127);
    function fail() { throw new Error("the data ends early"); }
    // A varint: a Number up to 2^53, a BigInt beyond. (The columns read their one-byte
    // numbers in place and come here for the others.)
    function uint() {
      var b = bytes[at++];
      if (b < 128) return b;
      if (b === undefined) fail();
      var start = at - 1, sum = b - 128, scale = 128;
      for (var k = 1; k < 7; ++k) {
        b = bytes[at++];
        if (b === undefined) fail();
        if (b < 128) return sum + b * scale;
        sum += (b - 128) * scale;
        scale *= 128;
      }
      // Beyond 49 bits: again, as a BigInt.
      at = start;
      var big = BigInt(0), shift = BigInt(0);
      do {
        b = bytes[at++];
        if (b === undefined) fail();
        big += (BigInt(b) & LOW) << shift;
        shift += SEVEN;
      } while (b >= 128);
      return big <= Number.MAX_SAFE_INTEGER ? Number(big) : big;
    }
    function unzigzag(u) {
      if (typeof u === "number") return u % 2 === 1 ? -(u + 1) / 2 : u / 2;
      var v = u % TWO === ONE ? -(u + ONE) / TWO : u / TWO;
      return v <= Number.MAX_SAFE_INTEGER && v >= -Number.MAX_SAFE_INTEGER ? Number(v) : v;
    }
    function sint() { return unzigzag(uint()); }
    function text() {
      var size = uint();
      if (at + size > bytes.length) fail();
      var value = words.decode(bytes.subarray(at, at + size));
      at += size;
      return value;
    }
    // A signed number, within 2^53 as every signed number of the data is.
    function safeSint() {
      var v = sint();
      if (typeof v !== "number") throw new Error("a signed number out of range");
      return v;
    }
    // A column of numbers: as they are (U), signed (S), summed up steps (D) in a Float64Array
    // (exact up to 2^53; U in a list once one is a BigInt), summed up steps with gaps (Z) in a
    // list, null for none. A number of one byte is read in place.
    function numbers(kind) {
      var n = uint(), list, i, b, before = 0;
      if (at + n > bytes.length) fail();  // each takes a byte at least
      if (kind === 85) {
        list = new Float64Array(n);
        for (i = 0; i < n; ++i) {
          b = bytes[at];
          if (b < 128) ++at; else b = uint();
          if (typeof b !== "number") break;
          list[i] = b;
        }
        if (i === n) return list;
        list = Array.prototype.slice.call(list, 0, i);
        list.push(b);
        for (++i; i < n; ++i) list.push(uint());
      } else if (kind === 68) {
        list = new Float64Array(n);
        for (i = 0; i < n; ++i) {
          b = bytes[at];
          if (b < 128) { ++at; before += b & 1 ? -((b + 1) >> 1) : b >> 1; } else before += safeSint();
          list[i] = before;
        }
      } else if (kind === 83) {
        list = new Float64Array(n);
        for (i = 0; i < n; ++i) list[i] = safeSint();
      } else {
        list = [];
        for (i = 0; i < n; ++i) {
          b = uint();
          if (b === 0) {
            list.push(null);
          } else {
            before += unzigzag(b - 1);
            list.push(before);
          }
        }
      }
      return list;
    }
    // A column of a fixed width, read in place (the bytes are little-endian, as the typed
    // arrays of every machine the page meets); steps added up into a Float64Array.
    function fixedWidth() {
      var code = bytes[at++], width = code & 15, n = uint();
      var Type = {1: [Uint8Array, Int8Array], 2: [Uint16Array, Int16Array], 4: [Uint32Array, Int32Array]}[width];
      if (!Type) throw new Error("a width of " + width);
      at += (width - at % width) % width;
      if (at + n * width > bytes.length) fail();
      var list = new Type[code & 16 ? 1 : 0](bytes.buffer, bytes.byteOffset + at, n);
      at += n * width;
      if (!(code & 32)) return list;
      var sums = new Float64Array(n);
      for (var i = 0, sum = 0; i < n; ++i) sums[i] = sum += list[i];
      return sums;
    }
    function item(kind) {
      var list, n;
      switch (kind) {
        case 105: return sint();                      // i
        case 116: return text();                      // t
        case 110: return null;                        // n
        case 87:                                      // W
          return fixedWidth();
        case 85: case 83: case 68: case 90:           // U S D Z
          return numbers(kind);
        case 84:                                      // T
          list = [];
          for (n = uint(); n > 0; --n) list.push(text());
          return list;
        case 88:                                      // X
          list = new Float64Array(uint());
          for (var others = uint(), index = 0; others > 0; --others) {
            index += uint();
            if (index >= list.length) fail();
            list[index] = safeSint();
          }
          return list;
        case 70:                                      // F
          list = [];
          for (n = uint(); n > 0; --n) {
            if (at + 8 > bytes.length) fail();
            var x = view.getFloat64(at, true);
            at += 8;
            list.push(isNaN(x) ? null : x);
          }
          return list;
        case 76:                                      // L
          list = [];
          for (n = uint(); n > 0; --n) list.push(object());
          return list;
        default: throw new Error("unknown kind " + kind);
      }
    }
    function object() {
      var fields = {};
      for (var name = text(); name !== ""; name = text()) {
        if (at >= bytes.length) fail();
        fields[name] = item(bytes[at++]);
      }
      return fields;
    }
    var fields = object();
    if (at !== bytes.length) throw new Error("bytes after the data");
    return fields;
  }
  // A session's e1RM in 3000ths of a kg (-1: none) is written against this guess from its best
  // set, as the program makes it.
  function e1rmGuess(weight100, reps) {
    if (weight100 <= 0 || reps < 1 || reps > 12) return -1;
    return weight100 * (reps === 1 ? 30 : 30 + reps);
  }
  // The numbers as the drawing takes them: the body values in kilograms and percent besides
  // their last places, the trends in grams, volumes in hundredths of a kg, weights and e1RMs
  // (in thirtieths) in kilograms; flat lists of the parts and of the sets.
  function shaped(raw) {
    if (raw.version !== 2) throw new Error("data of version " + raw.version);
    var i, k, n;
    function orZero(v) { return v === null ? 0 : v; }
    n = raw.partDay.length;
    var parts = ArrayBuffer.isView(raw.partVolume) ? new Float64Array(4 * n) : [];
    for (i = 0; i < n; ++i) {
      parts[4 * i] = raw.partDay[i];
      parts[4 * i + 1] = raw.partPart[i];
      parts[4 * i + 2] = raw.partSets[i];
      parts[4 * i + 3] = raw.partVolume[i];
    }
    var exercises = raw.exercises.map(function (e) {
      var count = e.day.length, weight = new Float64Array(count), e1rm30 = new Float64Array(count);
      for (var s = 0; s < count; ++s) {
        var w = e.weight[s], e3000 = e1rmGuess(w, e.reps[s]) + e.e1rm[s];
        weight[s] = w / 100;
        e1rm30[s] = e3000 === -1 ? -1 : e3000 / 100;
      }
      var sets = [];
      for (var at = 0, j = 0; j < e.listedSession.length; ++j) {
        sets.push(e.listedSession[j], e.listedSets[j]);
        for (k = 0; k < e.listedSets[j]; ++k, ++at) sets.push(e.setReps[at], e.setWeight[at] / 100);
      }
      var exercise = {name: e.name, part: e.part, day: e.day, volume: e.volume, e1rm30: e1rm30, weight: weight,
                      reps: e.reps, sets: sets};
      if (e.bodyWeight) exercise.bodyWeight = 1;
      return exercise;
    });
    return {
      bodyParts: raw.bodyParts, band: raw.band, defaultPeriod: raw.defaultPeriod,
      mainLifts: raw.mainLifts === null ? null : Array.prototype.slice.call(raw.mainLifts),
      months: Array.prototype.map.call(raw.monthYear, function (y, m) { return [y, raw.monthOfYear[m], raw.monthFirstDay[m]]; }),
      lastDay: raw.lastDay, firstDay: raw.firstDay,
      weight100: raw.weight.map(orZero), fat10: raw.bodyFat.map(orZero), lean10: raw.lean,
      weight: raw.weight.map(function (v) { return v === null ? 0 : v / 100; }),
      bodyFat: raw.bodyFat.map(function (v) { return v === null ? 0 : v / 10; }),
      lean: raw.lean.map(function (v) { return v === null ? null : v / 10; }),
      trendWeight: raw.trendWeight, trendLean: raw.trendLean,
      volume: raw.volume, lines: raw.lines, planned: raw.planned, parts: parts,
      rates: Array.prototype.map.call(raw.rateDay, function (d, r) { return [d, raw.rateWeight[r], raw.rateLean[r]]; }),
      exercises: exercises,
      records: Array.prototype.map.call(raw.recordExercise, function (e, r) {
        return [e, raw.recordSession[r], raw.recordBeaten[r], raw.recordReps[r]];
      })
    };
  }
  // The page's data, decompressed by the browser itself. (Straight from the bytes: a Blob's
  // stream would take them through the browser's store of blobs first, tens of ms more.)
  function readData() {
    return new Promise(function (resolve) {
      var bytes = base64Bytes(document.getElementById("sthenolog-data").textContent.trim());
      var inflater = new DecompressionStream("deflate-raw");
      var writer = inflater.writable.getWriter();
      // A failure of the stream comes to its reader as well.
      writer.write(bytes).catch(function () {});
      writer.close().catch(function () {});
      var reader = inflater.readable.getReader(), chunks = [], size = 0;
      resolve(reader.read().then(function next(part) {
        if (!part.done) {
          chunks.push(part.value);
          size += part.value.length;
          return reader.read().then(next);
        }
        var whole = new Uint8Array(size);
        for (var i = 0, at = 0; i < chunks.length; at += chunks[i].length, ++i) whole.set(chunks[i], at);
        return whole.buffer;
      }));
    }).then(function (buffer) { return shaped(unpack(new Uint8Array(buffer))); });
  }

  // Every chart, table and choice of the page, from the data.
  function drawReport(data) {
    var SVG = "http://www.w3.org/2000/svg";
    var PARTS = data.bodyParts.length;
    var RECORDS_SHOWN = 30;
    var SHORT_DAYS = 14;
    var GAP_DAYS = 28;

    // ---- Dates: day numbers since 1970-01-01, counted as the program counts them ----
    function floorDiv(a, b) { return Math.floor(a / b); }
    function dayNumber(y, m, d) {
      var yy = y - (m <= 2 ? 1 : 0);
      var era = floorDiv(yy, 400);
      var yoe = yy - era * 400;
      var doy = floorDiv(153 * (m > 2 ? m - 3 : m + 9) + 2, 5) + d - 1;
      var doe = yoe * 365 + floorDiv(yoe, 4) - floorDiv(yoe, 100) + doy;
      return era * 146097 + doe - 719468;
    }
    function civil(n) {
      var z = n + 719468;
      var era = floorDiv(z, 146097);
      var doe = z - era * 146097;
      var yoe = floorDiv(doe - floorDiv(doe, 1460) + floorDiv(doe, 36524) - floorDiv(doe, 146096), 365);
      var doy = doe - (365 * yoe + floorDiv(yoe, 4) - floorDiv(yoe, 100));
      var mp = floorDiv(5 * doy + 2, 153);
      var d = doy - floorDiv(153 * mp + 2, 5) + 1;
      var m = mp < 10 ? mp + 3 : mp - 9;
      return [yoe + era * 400 + (m <= 2 ? 1 : 0), m, d];
    }
    function pad(value, width) {
      var s = String(Math.abs(value));
      while (s.length < width) s = "0" + s;
      return (value < 0 ? "-" : "") + s;
    }
    function dateText(n) {
      var c = civil(n);
      return pad(c[0], 4) + "-" + pad(c[1], 2) + "-" + pad(c[2], 2);
    }
    function dateLabel(n) {
      var c = civil(n);
      return c[0] + T.year + c[1] + T.month + c[2] + T.day;
    }
    function weekday(n) { return ((n + 4) % 7 + 7) % 7; }
    function mondayOf(n) { return n - (weekday(n) + 6) % 7; }
    function isoWeekText(n) {
      var thursday = mondayOf(n) + 3;
      var year = civil(thursday)[0];
      return pad(year, 4) + "-W" + pad(floorDiv(thursday - dayNumber(year, 1, 1), 7) + 1, 2);
    }
    function monthsBefore(n, months) {
      var c = civil(n);
      var index = c[0] * 12 + (c[1] - 1) - months;
      var y = floorDiv(index, 12), m = index - y * 12 + 1;
      var first = dayNumber(y, m, 1);
      var length = (m === 12 ? dayNumber(y + 1, 1, 1) : dayNumber(y, m + 1, 1)) - first;
      return first + Math.min(c[2], length) - 1;
    }

    // ---- Volumes ----
    // Whole numbers of hundredths of a kilogram, as the data gives them: a BigInt beyond 2^53.
    // Sums of volumes are exact (addKg), and charts draw their kilograms as Numbers (kgValue).
    var HUNDRED = BigInt(100);
    function addKg(a, b) {
      if (typeof a === "number" && typeof b === "number") {
        var sum = a + b;
        if (sum <= Number.MAX_SAFE_INTEGER) return sum;
      }
      return BigInt(a) + BigInt(b);
    }
    function kgValue(v) { return (typeof v === "bigint" ? Number(v) : v) / 100; }
    // |a - b| of two whole numbers, volumes among them.
    function gapOf(a, b) {
      if (typeof a === "number" && typeof b === "number") return Math.abs(a - b);
      var gap = BigInt(a) - BigInt(b);
      return gap < 0 ? -gap : gap;
    }

    // ---- Numbers as the page shows them ----
    function grouped(n) {
      var m = typeof n === "bigint" ? (n < 0 ? -n : n) : Math.round(Math.abs(n));
      // Digits, not an exponent, for a Number of 1e21 and more (an axis of the largest volumes).
      var digits = typeof m === "number" && m >= 1e21 ? BigInt(m).toString() : String(m);
      return (n < 0 ? "-" : "") + digits.replace(/\B(?=(\d{3})+(?!\d))/g, ",");
    }
    function tenths(v10) {
      var m = Math.abs(v10);
      return (v10 < 0 ? "-" : "") + grouped(Math.floor(m / 10)) + "." + (m % 10);
    }
    // Tenths of a / b, rounded half up; a and b whole numbers.
    function ratioTenths(a, b) { return Math.floor((a * 20 + b) / (2 * b)); }
    // e30 in thirtieths to two decimals: 3000ths to tenths, a half up.
    function e1rmTenths(e30) { return Math.floor((Math.round(e30 * 100) + 150) / 300); }
    function e1rmText(e30) { return tenths(e1rmTenths(e30)) + " " + T.kg; }
    function signed(text, negative, zero) { return zero ? "±0" : (negative ? "-" : "+") + text; }
    // Kilograms of a volume in hundredths: grouped digits, and the decimals it has.
    function kgNumber(h) {
      var negative = h < 0, m = negative ? -h : h;
      var fraction = typeof m === "bigint" ? Number(m % HUNDRED) : m % 100;
      var whole = typeof m === "bigint" ? (m - BigInt(fraction)) / HUNDRED : (m - fraction) / 100;
      var text = grouped(whole);
      if (fraction !== 0) text += "." + (fraction < 10 ? "0" + fraction : String(fraction)).replace(/0$/, "");
      return (negative ? "-" : "") + text;
    }
    function kgText(n) { return kgNumber(n) + " " + T.kg; }
    function setText(weight, reps) { return weight + " " + T.kg + " " + T.times + " " + reps + T.reps; }
    function gramsText(g) { return (Math.round(g / 100) / 10).toFixed(1); }

    // ---- The days ----
    // Each day's month, as its index in data.months, so that nothing walks the calendar per day.
    var dates = [], dayMonth = [];
    data.months.forEach(function (month, index) {
      var next = month[1] === 12 ? dayNumber(month[0] + 1, 1, 1) : dayNumber(month[0], month[1] + 1, 1);
      for (var n = month[2]; n < next; ++n) { dates.push(n); dayMonth.push(index); }
    });
    var dayCount = dates.length;
    function yearOfDay(d) { return data.months[dayMonth[d]][0]; }
    var lastIndex = data.lastDay;
    function lowerBound(array, value, key) {
      var lo = 0, hi = array.length;
      while (lo < hi) {
        var mid = (lo + hi) >> 1;
        if (key(array[mid]) < value) lo = mid + 1; else hi = mid;
      }
      return lo;
    }
    function same(x) { return x; }
    // The day indexes of [from, to], the days read up to the report's last day.
    function dayRange(from, to) {
      var lo = lowerBound(dates, from, same);
      var hi = Math.min(lowerBound(dates, to + 1, same), lastIndex + 1);
      return {lo: lo, hi: Math.max(lo, hi)};
    }
    // The parts entries: flat [day, part, sets, volume].
    var parts = data.parts;
    var partCount = parts.length / 4;
    // The body values in their last places, for exact sums: the weight in hundredths, body fat
    // and lean body mass in tenths.
    var weight100 = data.weight100, fat10 = data.fat10, lean10 = data.lean10;
    function partDay(i) { return parts[i * 4]; }
    function partsFrom(dayIndex) {
      var lo = 0, hi = partCount;
      while (lo < hi) {
        var mid = (lo + hi) >> 1;
        if (partDay(mid) < dayIndex) lo = mid + 1; else hi = mid;
      }
      return lo;
    }
    var exercises = data.exercises;
    exercises.forEach(function (exercise, index) { exercise.index = index; });

    // ---- Periods ----
    var years = [];
    // The years of the days read: those of the months whose first day is one of them.
    for (var d0 = 0; d0 <= lastIndex && d0 < dayCount; d0 = lowerBound(dayMonth, dayMonth[d0] + 1, same)) {
      var year0 = yearOfDay(d0);
      if (years.length === 0 || years[years.length - 1] !== year0) years.push(year0);
    }
    function validPeriod(key) {
      if (key === "4w" || key === "3m" || key === "12m" || key === "all") return true;
      return /^[0-9]+$/.test(key) && years.indexOf(+key) >= 0;
    }
    function periodOf(key) {
      var end = dates[lastIndex], start = dates[0];
      var p = {key: key, from: start, to: end, prevFrom: null, prevTo: null};
      if (key === "4w") {
        p.from = end - 27;
        p.prevTo = p.from - 1;
        p.prevFrom = p.prevTo - 27;
      } else if (key === "3m" || key === "12m") {
        var months = key === "3m" ? 3 : 12;
        p.from = monthsBefore(end, months) + 1;
        p.prevTo = p.from - 1;
        p.prevFrom = monthsBefore(p.prevTo, months) + 1;
      } else if (key !== "all") {
        p.from = Math.max(dayNumber(+key, 1, 1), start);
        p.to = Math.min(dayNumber(+key, 12, 31), end);
        p.prevFrom = monthsBefore(p.from, 12);
        p.prevTo = monthsBefore(p.to, 12);
      }
      p.range = dayRange(p.from, p.to);
      p.range.days = coveredDays(p.from, p.to);
      p.previous = p.prevFrom === null ? null : dayRange(p.prevFrom, p.prevTo);
      if (p.previous) p.previous.days = coveredDays(p.prevFrom, p.prevTo);
      if (p.previous && (p.previous.lo === p.previous.hi || p.previous.days === 0)) p.previous = null;
      return p;
    }

    // The calendar days of [from, to] that the diary covers: from its first day with an entry to
    // the report's last day (a month without a file counts as days without training).
    function coveredDays(from, to) {
      var lo = Math.max(from, dates[data.firstDay]), hi = Math.min(to, dates[lastIndex]);
      return hi < lo ? 0 : hi - lo + 1;
    }
    // What a rate per week stands on: its days, and whether they are too few to weigh.
    function basisText(days) {
      return days + T.daysSpan + (days < SHORT_DAYS ? T.shortSpan : "");
    }

    // ---- The figures of a range of days ----
    function figures(range) {
      var f = {days: range.days, training: 0, volume: 0, sets: 0,
               partSets: [], partDays: [], partVolume: [], partLined: []};
      for (var p = 0; p < PARTS; ++p) {
        f.partSets.push(0); f.partDays.push(0); f.partVolume.push(0); f.partLined.push(false);
      }
      for (var d = range.lo; d < range.hi; ++d) {
        if (data.lines[d] > 0) f.training += 1;
        f.volume = addKg(f.volume, data.volume[d]);
      }
      for (var i = partsFrom(range.lo); i < partCount && partDay(i) < range.hi; ++i) {
        var part = parts[i * 4 + 1], sets = parts[i * 4 + 2];
        f.sets += sets;
        f.partSets[part] += sets;
        if (sets > 0) f.partDays[part] += 1;
        f.partVolume[part] = addKg(f.partVolume[part], parts[i * 4 + 3]);
        f.partLined[part] = true;
      }
      return f;
    }

    // An exercise's sessions are columns: day, volume, e1rm30 (-1: none), weight and reps of the
    // best set; `sets` lists the sessions whose sets for the rep maxes are more than the best set:
    // [session, count, reps, weight, ...]. The records mark their sessions.
    exercises.forEach(function (exercise) {
      exercise.record = new Uint8Array(exercise.day.length);
      exercise.more = {};
      for (var i = 0; i < exercise.sets.length; i += 2 + 2 * exercise.sets[i + 1]) exercise.more[exercise.sets[i]] = i;
    });
    // The e1RM records mark their sessions; rep-max records (record[3] reps) are events only.
    data.records.forEach(function (record) { if (record[3] === 0) exercises[record[0]].record[record[1]] = 1; });
    function repSets(exercise, s) {
      var at = exercise.more[s];
      if (at === undefined) return exercise.e1rm30[s] >= 0 ? [[exercise.reps[s], exercise.weight[s]]] : [];
      var sets = [];
      for (var k = 0; k < exercise.sets[at + 1]; ++k) sets.push([exercise.sets[at + 2 + 2 * k], exercise.sets[at + 3 + 2 * k]]);
      return sets;
    }
    // The session's heaviest set [reps, weight] (the most reps at its weight), or null.
    function topSet(exercise, s) {
      var sets = repSets(exercise, s);
      return sets.length > 0 ? sets[0] : null;
    }
    function sessionsIn(exercise, range) {
      return {lo: lowerBound(exercise.day, range.lo, same), hi: lowerBound(exercise.day, range.hi, same)};
    }
    // An exercise's numbers over a range: sessions, best set, largest volume, rep maxes.
    function exerciseFigures(exercise, range) {
      var r = sessionsIn(exercise, range);
      var f = {exercise: exercise, lo: r.lo, hi: r.hi, count: r.hi - r.lo, best: -1, largest: -1, maxes: [],
               heaviest: null, more: null};
      for (var k = 0; k < 12; ++k) f.maxes.push(null);
      var e30 = exercise.e1rm30, weight = exercise.weight;
      for (var s = r.lo; s < r.hi; ++s) {
        if (e30[s] >= 0 && (f.best < 0 || e30[s] > e30[f.best] || (e30[s] === e30[f.best] && weight[s] > weight[f.best]))) f.best = s;
        if (f.largest < 0 || exercise.volume[s] > exercise.volume[f.largest]) f.largest = s;
        // The session's sets as repSets gives them, read in place: a period of years has many.
        var at = exercise.more[s], listed = at !== undefined;
        var count = listed ? exercise.sets[at + 1] : (e30[s] >= 0 ? 1 : 0);
        for (var j = 0; j < count; ++j) {
          var setReps = listed ? exercise.sets[at + 2 + 2 * j] : exercise.reps[s];
          var setWeight = listed ? exercise.sets[at + 3 + 2 * j] : weight[s];
          // The heaviest set: the most reps at its weight, then the earliest.
          if (j === 0 && (f.heaviest === null || setWeight > f.heaviest.weight ||
                          (setWeight === f.heaviest.weight && setReps > f.heaviest.reps)))
            f.heaviest = {weight: setWeight, reps: setReps, session: s};
          for (var reps = 1; reps <= Math.min(setReps, 12); ++reps) {
            var max = f.maxes[reps - 1];
            if (max === null || setWeight > max.weight) f.maxes[reps - 1] = {weight: setWeight, session: s};
          }
          // The best set of more than 12 reps: the heaviest, the earliest on a tie.
          if (setReps > 12 && (f.more === null || setWeight > f.more.weight)) f.more = {weight: setWeight, reps: setReps, session: s};
        }
      }
      return f;
    }
    // The exercises of a range: by sessions (most first), then by name as the program orders them.
    function exerciseTable(range) {
      return exercises.map(function (exercise) { return exerciseFigures(exercise, range); })
        .sort(function (a, b) { return b.count - a.count || a.exercise.index - b.exercise.index; });
    }
    function trendAt(series, range) {
      for (var d = range.hi - 1; d >= range.lo; --d) {
        if (series[d] !== null) return series[d];
      }
      return null;
    }
    // The change per week of a trend over the 28 days up to the range's last day, as the program
    // worked it out for the periods' last days.
    function rateOf(lean, range) {
      var last = range.hi - 1, found = null;
      if (range.hi <= range.lo) return null;
      data.rates.forEach(function (rate) { if (rate[0] === last) found = rate[lean ? 2 : 1]; });
      return found;
    }
    function hasWeight(d) { return data.weight[d] > 0; }
    function hasLean(d) { return data.lean[d] !== null; }

    // ---- Making elements ----
    function el(tag, attributes, parent, content) {
      var node = document.createElement(tag);
      if (attributes) for (var name in attributes) node.setAttribute(name, attributes[name]);
      if (content !== undefined && content !== null) node.textContent = content;
      if (parent) parent.appendChild(node);
      return node;
    }
    function svgEl(tag, attributes, parent, content) {
      var node = document.createElementNS(SVG, tag);
      if (attributes) for (var name in attributes) node.setAttribute(name, attributes[name]);
      if (content !== undefined && content !== null) node.textContent = content;
      if (parent) parent.appendChild(node);
      return node;
    }
    function clear(id) {
      var node = document.getElementById(id);
      node.textContent = "";
      return node;
    }
    function round1(x) { return Math.round(x * 10) / 10; }
    function table(parent, cssClass, headers) {
      var t = el("table", {"class": cssClass}, parent);
      var row = el("tr", null, el("thead", null, t));
      headers.forEach(function (h) {
        el("th", h[1] ? {"class": h[1], scope: "col"} : {scope: "col"}, row, h[0]);
      });
      return el("tbody", null, t);
    }
    // A row of cells; a cell given as a list of pieces breaks only between them.
    function cells(tbody, values) {
      var row = el("tr", null, tbody);
      values.forEach(function (v) {
        if (!Array.isArray(v[0])) { el("td", v[1] ? {"class": v[1]} : null, row, v[0]); return; }
        var cell = el("td", v[1] ? {"class": v[1]} : null, row);
        v[0].forEach(function (piece, k) {
          if (k > 0) cell.appendChild(document.createTextNode(" "));
          el("span", {"class": "piece"}, cell, piece);
        });
      });
      return row;
    }
    function empty(parent, text) { return el("p", {"class": "empty"}, parent, text); }

    // ---- Scales and axes ----
    function niceAxis(low, high, minSpan) {
      if (high < low) { var swap = low; low = high; high = swap; }
      if (minSpan && high - low < minSpan) {
        var middle = (low + high) / 2;
        low = middle - minSpan / 2;
        high = middle + minSpan / 2;
      }
      var span = Math.max(high - low, 1e-9), step = 1, power = 1;
      while (span / power > 50) power *= 10;
      while (span / power < 5 && power > 1e-6) power /= 10;
      var found = false;
      while (!found) {
        [1, 2, 5].some(function (factor) {
          if (span / (factor * power) <= 5) { step = factor * power; found = true; }
          return found;
        });
        power *= 10;
      }
      var lo = Math.floor(low / step + 1e-9) * step, hi = Math.ceil(high / step - 1e-9) * step;
      if (hi <= lo) hi = lo + step;
      return {low: lo, high: hi, step: step, count: Math.round((hi - lo) / step)};
    }
    // A second axis with the same number of steps as `axis`, on steps of its own.
    function alignedAxis(axis, low, high, minSpan) {
      if (high - low < minSpan) {
        var middle = (low + high) / 2;
        low = middle - minSpan / 2;
        high = middle + minSpan / 2;
      }
      var steps = [0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000];
      for (var i = 0; i < steps.length; ++i) {
        var step = steps[i];
        var lo = Math.floor(low / step + 1e-9) * step;
        if (lo < 0 && low >= 0) lo = 0;
        if (lo + axis.count * step >= high - 1e-9) return {low: lo, high: lo + axis.count * step, step: step, count: axis.count};
      }
      return niceAxis(low, high, minSpan);
    }
    function decimalsOf(step) { return step >= 1 ? 0 : 1; }
    function Frame(width, height, left, right, top, bottom) {
      return {width: width, height: height, left: left, right: right, top: top, bottom: bottom};
    }
    function yAt(frame, axis, value) {
      return round1(frame.bottom - (value - axis.low) / (axis.high - axis.low) * (frame.bottom - frame.top));
    }
    function xAt(frame, first, last, value) {
      if (last === first) return round1((frame.left + frame.right) / 2);
      return round1(frame.left + (value - first) / (last - first) * (frame.right - frame.left));
    }
    function chart(parent, id, frame, kind) {
      var attributes = {"class": "chart", viewBox: "0 0 " + frame.width + " " + frame.height,
                        preserveAspectRatio: "xMidYMid meet", "data-chart": kind};
      if (id) attributes.id = id;
      return svgEl("svg", attributes, parent);
    }
    function valueAxis(svg, frame, axis, right, grid) {
      var decimals = decimalsOf(axis.step);
      for (var i = 0; i <= axis.count; ++i) {
        var value = axis.low + i * axis.step;
        var yy = yAt(frame, axis, value);
        if (grid) svgEl("line", {"class": "grid", x1: frame.left, x2: frame.right, y1: yy, y2: yy}, svg);
        var label = decimals ? value.toFixed(decimals) : grouped(value);
        if (right) svgEl("text", {"class": "mark", x: frame.right + 6, y: yy + 3.5}, svg, label);
        else svgEl("text", {"class": "mark end", x: frame.left - 6, y: yy + 3.5}, svg, label);
      }
    }
    function timeMarks(first, last) {
      var marks = [], span = last - first, n, c;
      if (span <= 70) {
        var step = span <= 14 ? 2 : 7;
        for (n = step === 7 ? mondayOf(first) : first; n <= last; n += step) {
          if (n >= first) { c = civil(n); marks.push([n, c[1] + "/" + c[2]]); }
        }
        return marks;
      }
      var a = civil(first), b = civil(last);
      var months = (b[0] - a[0]) * 12 + (b[1] - a[1]);
      if (months <= 18) {
        var every = months > 12 ? 3 : (months > 6 ? 2 : 1);
        for (var i = 0; i <= months + 1; ++i) {
          var index = a[0] * 12 + (a[1] - 1) + i, yy = floorDiv(index, 12), m = index - yy * 12 + 1;
          if ((m - 1) % every !== 0) continue;
          n = dayNumber(yy, m, 1);
          if (n >= first && n <= last) marks.push([n, yy + "/" + m]);
        }
        return marks;
      }
      var yearSpan = b[0] - a[0], yearStep = 1;
      [1, 2, 5, 10, 20, 50, 100, 200, 500, 1000].some(function (s) { yearStep = s; return yearSpan / s <= 10; });
      for (var year = Math.ceil(a[0] / yearStep) * yearStep; year <= b[0]; year += yearStep) {
        n = dayNumber(year, 1, 1);
        if (n >= first && n <= last) marks.push([n, year + T.year]);
      }
      return marks;
    }
    // The time axis with at most `most` marks (every second or third one on a small chart).
    function timeAxis(svg, frame, first, last, most) {
      var marks = timeMarks(first, last), every = Math.ceil(marks.length / (most || 12));
      marks.filter(function (mark, k) {
        // A label that would run past the chart's edge is left out.
        var xx = xAt(frame, first, last, mark[0]);
        return k % every === 0 && (marks.length === 1 || xx + mark[1].length * 3 <= frame.width);
      }).forEach(function (mark) {
        var xx = xAt(frame, first, last, mark[0]);
        svgEl("line", {"class": "tick", x1: xx, x2: xx, y1: frame.bottom, y2: frame.bottom + 6}, svg);
        svgEl("text", {"class": "mark mid", x: xx, y: frame.bottom + 22}, svg, mark[1]);
      });
      svgEl("line", {"class": "frame", x1: frame.left, x2: frame.right, y1: frame.bottom, y2: frame.bottom}, svg);
    }
    // Dots as one path of zero-length round-capped strokes.
    function dots(svg, cssClass, points, series) {
      var d = points.map(function (p) { return "M" + p[0] + " " + p[1] + "h0"; }).join("");
      return svgEl("path", {"class": "dots " + cssClass, d: d, "data-series": series, "data-count": points.length}, svg);
    }
    // A line through the points; a point marked as after a gap (its third item) starts anew.
    function line(svg, cssClass, points, series) {
      var d = points.map(function (p, k) { return (k === 0 || p[2] ? "M" : "L") + p[0] + " " + p[1]; }).join("");
      return svgEl("path", {"class": "line " + cssClass, "data-series": series, d: d}, svg);
    }
    function legend(parent, keys) {
      var p = el("p", {"class": "legend"}, parent);
      keys.forEach(function (key) {
        el("span", {"class": "key " + key[0]}, p);
        p.appendChild(document.createTextNode(key[1] + " "));
      });
      return p;
    }

    // ---- Hover details ----
    var tip = document.getElementById("tip");
    function show(event, lines) {
      tip.textContent = lines.join("\n");
      tip.hidden = false;
      var left = event.clientX + 14, top = event.clientY + 14;
      if (left + tip.offsetWidth > window.innerWidth) left = event.clientX - tip.offsetWidth - 10;
      if (top + tip.offsetHeight > window.innerHeight) top = event.clientY - tip.offsetHeight - 10;
      tip.style.left = left + "px";
      tip.style.top = top + "px";
    }
    function hide() { tip.hidden = true; }
    // The details at the pointer, worked out from its place in the chart's view box.
    function pointer(svg, frame, details) {
      svg.addEventListener("mousemove", function (event) {
        var rect = svg.getBoundingClientRect();
        var scale = frame.width / rect.width;
        var lines = details((event.clientX - rect.left) * scale, (event.clientY - rect.top) * scale);
        if (lines) show(event, lines); else hide();
      });
      svg.addEventListener("mouseleave", hide);
    }
    // Rectangles [x, y, width, height] as one path.
    function rects(svg, cssClass, list) {
      var d = list.map(function (r) { return "M" + r[0] + " " + r[1] + "h" + r[2] + "v" + r[3] + "h" + (-r[2]) + "z"; }).join("");
      return svgEl("path", {"class": cssClass, d: d}, svg);
    }
    // Where a time chart puts its dates, for whoever places a pointer on it.
    function timeGeometry(svg, frame, first, last) {
      svg.setAttribute("data-first", dateText(first));
      svg.setAttribute("data-last", dateText(last));
      svg.setAttribute("data-left", frame.left);
      svg.setAttribute("data-right", frame.right);
    }
    // The nearest of `items` (sorted by x) to vx.
    function nearest(items, vx, xOf) {
      if (items.length === 0) return null;
      var k = lowerBound(items, vx, xOf);
      if (k >= items.length) k = items.length - 1;
      if (k > 0 && Math.abs(xOf(items[k - 1]) - vx) <= Math.abs(xOf(items[k]) - vx)) k -= 1;
      return items[k];
    }
    function sessionTip(exercise, s) {
      var lines = [exercise.name + "  " + dateText(dates[exercise.day[s]])];
      var top = topSet(exercise, s);
      if (exercise.e1rm30[s] >= 0)
        lines.push(setText(exercise.weight[s], exercise.reps[s]) + "  " + T.e1rm + " " + e1rmText(exercise.e1rm30[s]));
      if (top !== null && (exercise.e1rm30[s] < 0 || top[1] !== exercise.weight[s]))
        lines.push(T.bestWeight + " " + setText(top[1], top[0]));
      lines.push(T.volume + " " + kgText(exercise.volume[s]));
      if (exercise.record[s]) lines.push(T.record);
      return lines;
    }

    // ---- 1. Summary ----
    function drawSummary(period, now, before, exerciseRows) {
      var box = clear("summary-cards");
      var list = el("dl", {"class": "summary"}, box);
      function card(name, label, value, previous, change) {
        var div = el("div", {"class": "card", "data-figure": name}, list);
        el("dt", null, div, label);
        el("dd", {"class": "value"}, div, value);
        if (previous !== undefined) {
          var dd = el("dd", {"class": "before"}, div);
          if (previous === null) dd.textContent = T.noPrevious;
          else {
            el("span", {"class": "previous"}, dd, T.previous + " " + previous);
            if (change) el("span", {"class": "change"}, dd, " (" + change + ")");
          }
        }
        return div;
      }
      var label = dateLabel(period.from) + T.until + dateLabel(period.to);
      var prevLabel = period.prevFrom === null ? undefined :
        (before ? dateLabel(period.prevFrom) + T.until + dateLabel(period.prevTo) : null);
      card("period", T.period, label, prevLabel);
      function compare(name, labelText, value, previous, format, unit) {
        return card(name, labelText, format(value) + unit, period.prevFrom === null ? undefined : (previous === null ? null : format(previous) + unit),
             previous === null ? "" : signed(format(gapOf(value, previous)), value < previous, gapOf(value, previous) <= 0));
      }
      compare("trainingDays", T.trainingDays, now.training, before ? before.training : null, grouped, " " + T.dayUnit);
      var perWeek = function (f) { return f.days > 0 ? ratioTenths(f.training * 7, f.days) : 0; };
      var rateCard = compare("daysPerWeek", T.daysPerWeek, perWeek(now), before ? perWeek(before) : null, tenths, " " + T.dayUnit);
      el("dd", {"class": "basis"}, rateCard, basisText(now.days) + (before ? T.previousSpan + before.days + T.dayUnit : ""));
      compare("sets", T.sets, now.sets, before ? before.sets : null, grouped, " " + T.setsUnit);
      compare("volume", T.totalVolume, now.volume, before ? before.volume : null, kgNumber, " " + T.kg);
      var trend = trendAt(data.trendWeight, period.range);
      var trendBefore = period.previous ? trendAt(data.trendWeight, period.previous) : null;
      if (trend !== null) {
        var t10 = Math.round(trend / 100), b10 = trendBefore === null ? null : Math.round(trendBefore / 100);
        compare("trendWeight", T.trendWeight, t10, b10, tenths, " " + T.kg);
      } else {
        card("trendWeight", T.trendWeight, T.none);
      }
      var chosen = mainLifts();
      var table_ = chosen ? chosen.map(function (e) { return exerciseFigures(e, period.range); })
        : exerciseRows.filter(function (f) { return f.best >= 0; }).slice(0, 4);
      if (table_.length > 0 || chosen) {
        var div = el("div", {"class": "card wide", "data-figure": "mainLifts"}, list);
        el("dt", null, div, T.mainLifts);
        el("dd", {"class": "basis"}, div, state.lifts ? T.liftsPage : (data.mainLifts ? T.liftsCommand : T.liftsDefault));
        table_.forEach(function (f) {
          var dd = el("dd", {"class": "lift"}, div);
          el("span", {"class": "name"}, dd, f.exercise.name);
          if (f.best < 0) { el("span", {"class": "value"}, dd, " " + T.none); return; }
          var e30 = f.exercise.e1rm30[f.best];
          el("span", {"class": "value"}, dd, " " + e1rmText(e30));
          if (period.prevFrom === null) return;
          var earlier = period.previous ? exerciseFigures(f.exercise, period.previous) : null;
          if (earlier === null || earlier.best < 0) { el("span", {"class": "previous"}, dd, " (" + T.previous + " " + T.none + ")"); return; }
          var p30 = f.exercise.e1rm30[earlier.best];
          var difference = e1rmTenths(e30) - e1rmTenths(p30);
          el("span", {"class": "previous"}, dd, " (" + T.previous + " " + e1rmText(p30) + ", ");
          el("span", {"class": "change"}, dd, signed(tenths(Math.abs(difference)), difference < 0, difference === 0) + ")");
        });
      }
    }

    // The main lifts chosen on the page or by the command line, or null for the default.
    function mainLifts() {
      if (state.lifts) return state.lifts;
      return data.mainLifts ? data.mainLifts.map(function (k) { return exercises[k]; }) : null;
    }
    // The chooser of the main lifts: every exercise, most sessions first.
    function buildLiftChooser() {
      var box = clear("lift-choice");
      var details = el("details", {id: "lift-chooser"}, box);
      el("summary", {id: "lift-summary"}, details, T.chooseLifts);
      var list = el("div", {"class": "lift-options"}, details);
      exercises.slice().sort(function (a, b) { return b.day.length - a.day.length || a.index - b.index; })
        .forEach(function (exercise) {
          var label = el("label", null, list);
          var box_ = el("input", {type: "checkbox", "data-lift": String(exercise.index)}, label);
          label.appendChild(document.createTextNode(" " + exercise.name + " (" + exercise.day.length + ")"));
          box_.addEventListener("change", function () {
            var now = state.shownLifts.filter(function (e) { return e !== exercise; });
            if (box_.checked) now.push(exercise);
            state.lifts = now.length > 0 ? now : null;
            writeFragment();
            render();
          });
        });
      var reset = el("button", {type: "button", id: "lift-default"}, details, T.defaultLifts);
      reset.addEventListener("click", function () { state.lifts = null; writeFragment(); render(); });
    }
    function markLifts(shown) {
      document.querySelectorAll("#lift-chooser input[data-lift]").forEach(function (input) {
        input.checked = shown.indexOf(exercises[+input.getAttribute("data-lift")]) >= 0;
      });
    }

    // ---- 2. Body ----
    function drawBody(period) {
      var box = clear("body-chart");
      var range = period.range, d;
      var weight = [], lean = [], fat = [], trendW = [], trendL = [];
      for (d = range.lo; d < range.hi; ++d) {
        if (data.weight[d] > 0) weight.push(d);
        if (data.lean[d] !== null) lean.push(d);
        if (data.bodyFat[d] > 0) fat.push(d);
        if (data.trendWeight[d] !== null) trendW.push(d);
        if (data.trendLean[d] !== null) trendL.push(d);
      }
      if (weight.length === 0 && fat.length === 0) {
        empty(box, T.noBody);
      } else {
        var first = dates[range.lo], last = dates[range.hi - 1];
        // Weight and lean body mass each on a panel of its own, its axis fitted to its values
        // (at least 2 kg), so that a change of a kilogram or two shows; the body fat on the
        // weight panel's right axis. No lean body mass: the weight panel alone.
        var fitted = function (lists) {
          var low = Infinity, high = -Infinity;
          lists.forEach(function (list) {
            list[0].forEach(function (i) { var v = list[1](i); low = Math.min(low, v); high = Math.max(high, v); });
          });
          return low > high ? niceAxis(0, 1) : niceAxis(low, high, 2);
        };
        var weightOf = function (i) { return data.weight[i]; }, leanOf = function (i) { return data.lean[i]; };
        var trendWOf = function (i) { return data.trendWeight[i] / 1000; }, trendLOf = function (i) { return data.trendLean[i] / 1000; };
        var weightAxis = fitted([[weight, weightOf], [trendW, trendWOf]]);
        var withLean = lean.length > 0 || trendL.length > 0;
        var leanAxis = withLean ? fitted([[lean, leanOf], [trendL, trendLOf]]) : null;
        var height = withLean ? 470 : 300;
        var frameW = Frame(800, height, 60, 740, 20, withLean ? 230 : 260);
        var frameL = withLean ? Frame(800, height, 60, 740, 270, 430) : null;
        var frame = Frame(800, height, 60, 740, 20, withLean ? frameL.bottom : frameW.bottom);
        var fatLow = Infinity, fatHigh = -Infinity;
        fat.forEach(function (i) { fatLow = Math.min(fatLow, data.bodyFat[i]); fatHigh = Math.max(fatHigh, data.bodyFat[i]); });
        var fatAxis = fat.length > 0 ? alignedAxis(weightAxis, fatLow, fatHigh, 10) : null;
        var svg = chart(box, "chart-body", frame, "body");
        timeGeometry(svg, frame, first, last);
        var panelW = svgEl("g", {"data-panel": "weight"}, svg);
        valueAxis(panelW, frameW, weightAxis, false, true);
        if (fatAxis) valueAxis(svgEl("g", {"data-panel": "fat"}, svg), frameW, fatAxis, true, false);
        var panelL = withLean ? svgEl("g", {"data-panel": "lean"}, svg) : null;
        if (withLean) {
          valueAxis(panelL, frameL, leanAxis, false, true);
          svgEl("line", {"class": "frame", x1: frameW.left, x2: frameW.right, y1: frameW.bottom, y2: frameW.bottom}, svg);
        }
        timeAxis(svg, frame, first, last);
        var at = function (list, value, panel, axis) {
          return list.map(function (i) { return [xAt(frame, first, last, dates[i]), yAt(panel, axis, value(i))]; });
        };
        if (fatAxis) dots(svg, "fat", at(fat, function (i) { return data.bodyFat[i]; }, frameW, fatAxis), "fat");
        if (withLean) dots(svg, "lean", at(lean, leanOf, frameL, leanAxis), "lean");
        dots(svg, "weight", at(weight, weightOf, frameW, weightAxis), "weight");
        // The trend is drawn on the days read up to four weeks after a value; a month not read
        // or four weeks without a value break it.
        var trendAt_ = function (list, has, value, panel, axis) {
          var seen = null, b, kept = [];
          for (b = range.lo - 1; b >= 0 && seen === null; --b) { if (has(b)) seen = dates[b]; }
          var k = 0;
          for (b = range.lo; b < range.hi; ++b) {
            if (has(b)) seen = dates[b];
            if (k < list.length && list[k] === b) {
              if (seen !== null && dates[b] - seen <= GAP_DAYS) kept.push(b);
              k += 1;
            }
          }
          return at(kept, value, panel, axis).map(function (p, n) {
            return n > 0 && dates[kept[n]] - dates[kept[n - 1]] > 1 ? [p[0], p[1], true] : p;
          });
        };
        if (withLean) line(svg, "lean trend", trendAt_(trendL, hasLean, trendLOf, frameL, leanAxis), "lean-trend");
        line(svg, "weight trend", trendAt_(trendW, hasWeight, trendWOf, frameW, weightAxis), "weight-trend");
        var guide = svgEl("line", {"class": "guide", x1: 0, x2: 0, y1: frame.top, y2: frame.bottom, visibility: "hidden"}, svg);
        var body = [];
        for (d = range.lo; d < range.hi; ++d) {
          if (data.weight[d] > 0 || data.bodyFat[d] > 0) body.push(d);
        }
        svg.addEventListener("mousemove", function (event) {
          var rect = svg.getBoundingClientRect();
          var vx = (event.clientX - rect.left) / rect.width * frame.width;
          var date = last === first ? first : first + (vx - frame.left) / (frame.right - frame.left) * (last - first);
          var k = lowerBound(body, date, function (i) { return dates[i]; });
          if (k >= body.length) k = body.length - 1;
          if (k > 0 && Math.abs(dates[body[k - 1]] - date) < Math.abs(dates[body[k]] - date)) k -= 1;
          var i = body[k];
          var gx = xAt(frame, first, last, dates[i]);
          guide.setAttribute("x1", gx);
          guide.setAttribute("x2", gx);
          guide.setAttribute("visibility", "visible");
          var lines = [dateText(dates[i]) + " (" + T.weekdays[weekday(dates[i])] + ")"];
          if (data.weight[i] > 0) lines.push(T.weight + " " + data.weight[i] + " " + T.kg);
          if (data.trendWeight[i] !== null) lines.push(T.weight + " " + T.trend + " " + gramsText(data.trendWeight[i]) + " " + T.kg);
          if (data.lean[i] !== null) lines.push(T.lean + " " + data.lean[i] + " " + T.kg);
          if (data.trendLean[i] !== null) lines.push(T.lean + " " + T.trend + " " + gramsText(data.trendLean[i]) + " " + T.kg);
          if (data.bodyFat[i] > 0) lines.push(T.fat + " " + data.bodyFat[i] + " %");
          show(event, lines);
        });
        svg.addEventListener("mouseleave", function () { guide.setAttribute("visibility", "hidden"); hide(); });
        legend(box, [["weight", T.weight + " (kg; " + T.daily + "・" + T.trend + ")"],
                     ["lean", T.lean + " (kg; " + T.daily + "・" + T.trend + ")"]].concat(fatAxis ? [["fat", T.fatAxis]] : []));
        var rateW = rateOf(false, range), rateL = rateOf(true, range);
        var rate = el("p", {"class": "rate", id: "trend-rate"}, box, T.rate + ": ");
        var rateText = function (value) {
          return value === null ? T.none : signed(Math.abs(value).toFixed(2), value < 0, Math.abs(value) < 0.005) + " " + T.perWeek;
        };
        el("span", {"data-rate": "weight"}, rate, T.weight + " " + rateText(rateW));
        rate.appendChild(document.createTextNode("、"));
        el("span", {"data-rate": "lean"}, rate, T.lean + " " + rateText(rateL));
      }
      drawAverages(period);
    }

    function drawAverages(period) {
      var box = clear("averages");
      var range = period.range;
      // Sums per month: [year, month, weight sum, count, fat sum, count, lean sum, count].
      var months = [];
      for (var d = range.lo; d < range.hi; ++d) {
        var c = data.months[dayMonth[d]];
        var row = months[months.length - 1];
        if (!row || row[0] !== c[0] || row[1] !== c[1]) { row = [c[0], c[1], 0, 0, 0, 0, 0, 0]; months.push(row); }
        if (data.weight[d] > 0) { row[2] += weight100[d]; row[3] += 1; }
        if (data.bodyFat[d] > 0) { row[4] += fat10[d]; row[5] += 1; }
        if (data.lean[d] !== null) { row[6] += lean10[d]; row[7] += 1; }
      }
      if (months.length === 0) return;
      var yearly = months.length > 36;
      var heading = el("h3", null, box, yearly ? T.yearlyAverages : T.monthlyAverages);
      // What to do on the screen is not printed.
      if (yearly) el("span", {"class": "screen-only"}, heading, T.openYears);
      var tbody = table(box, "numbers averages", [[yearly ? T.yearColumn : T.monthColumn, "label"], [T.weight + " (kg)", "n"],
                                                  [T.fat + " (%)", "n"], [T.lean + " (kg)", "n"]]);
      // The sums are of hundredths (weight) and tenths (body fat, lean body mass).
      function average(sum, count, scale) { return count > 0 ? tenths(ratioTenths(sum, count * scale)) : T.none; }
      function values(r) { return [[average(r[2], r[3], 100), "n"], [average(r[4], r[5], 10), "n"], [average(r[6], r[7], 10), "n"]]; }
      if (!yearly) {
        months.forEach(function (r) { cells(tbody, [[r[0] + T.year + r[1] + T.month, "label"]].concat(values(r))); });
        return;
      }
      var yearRows = [];
      months.forEach(function (r) {
        var sum = yearRows[yearRows.length - 1];
        if (!sum || sum[0] !== r[0]) { sum = [r[0], 0, 0, 0, 0, 0, 0, 0, []]; yearRows.push(sum); }
        for (var k = 2; k < 8; ++k) sum[k] += r[k];
        sum[8].push(r);
      });
      var table_ = tbody.parentNode;
      table_.removeChild(tbody);
      yearRows.forEach(function (sum) {
        var group = el("tbody", {"class": "year-group"}, table_);
        var yearRow = el("tr", {"class": "year-row"}, group);
        var head = el("th", {scope: "row", "class": "label"}, yearRow);
        var button = el("button", {type: "button", "class": "fold", "aria-expanded": "false",
                                   "aria-label": sum[0] + T.year + T.openYear}, head, sum[0] + T.year);
        values(sum).forEach(function (v) { el("td", {"class": v[1]}, yearRow, v[0]); });
        var monthRows = sum[8].map(function (r) {
          var mrow = cells(group, [[r[1] + T.month, "label"]].concat(values(r)));
          mrow.className = "month-row";
          mrow.hidden = true;
          return mrow;
        });
        button.addEventListener("click", function () {
          var open = button.getAttribute("aria-expanded") !== "true";
          button.setAttribute("aria-expanded", open ? "true" : "false");
          monthRows.forEach(function (r) { r.hidden = !open; });
        });
      });
    }

    // ---- 3. Calendar ----
    function dayTip(i) {
      var lines = [dateText(dates[i]) + " (" + T.weekdays[weekday(dates[i])] + ")"];
      if (data.lines[i] > 0) lines.push(T.volume + " " + kgText(data.volume[i]), T.exercise + " " + data.lines[i] + T.linesUnit);
      else lines.push(T.rest);
      if (data.planned[i] > 0) lines.push(T.planned + " " + data.planned[i] + T.linesUnit + " (" + T.notDone + ")");
      return lines;
    }
    // One year of the calendar from day `d` of the range on; gives the first day after it.
    function drawYear(box, range, d, maxVolume) {
      var pitch = 13, left = 30, top = 20, size = 11;
      var year = yearOfDay(d);
      var yearStart = mondayOf(dayNumber(year, 1, 1));
      var columns = (mondayOf(dayNumber(year, 12, 31)) - yearStart) / 7 + 1;
      var div = el("div", {"class": "year"}, box);
      el("span", {"class": "year-label"}, div, String(year));
      var frame = Frame(left + columns * pitch + 5, top + 7 * pitch + 5, 0, 0, 0, 0);
      var svg = chart(div, "calendar-" + year, frame, "calendar");
      svg.setAttribute("data-monday", dateText(yearStart));
      svg.setAttribute("data-pitch", pitch);
      svg.setAttribute("data-left", left);
      svg.setAttribute("data-top", top);
      [0, 2, 4].forEach(function (row) {
        svgEl("text", {"class": "mark end", x: left - 4, y: top + row * pitch + 9.5}, svg, "月火水木金土日"[row]);
      });
      for (var m = 1; m <= 12; ++m) {
        svgEl("text", {"class": "mark", x: left + (mondayOf(dayNumber(year, m, 1)) - yearStart) / 7 * pitch, y: top - 5}, svg, String(m));
      }
      var shades = [[], [], [], [], []], planned = [];
      for (; d < range.hi && yearOfDay(d) === year; ++d) {
        var n = dates[d];
        var shade = data.lines[d] === 0 ? 0 : (maxVolume <= 0 || data.volume[d] <= 0 ? 1 : 1 + Math.ceil(3 * kgValue(data.volume[d]) / maxVolume));
        var cell = [left + (mondayOf(n) - yearStart) / 7 * pitch, top + (weekday(n) + 6) % 7 * pitch, size, size];
        shades[shade].push(cell);
        // A day of lines only planned is no training day: framed, not shaded.
        if (shade === 0 && data.planned[d] > 0) planned.push([cell[0] + 1, cell[1] + 1, size - 2, size - 2]);
      }
      shades.forEach(function (list, level) { if (list.length > 0) rects(svg, "c" + level, list); });
      if (planned.length > 0) rects(svg, "cp", planned);
      pointer(svg, frame, function (vx, vy) {
        var column = Math.floor((vx - left) / pitch), row = Math.floor((vy - top) / pitch);
        if (column < 0 || row < 0 || row > 6 || vx - left - column * pitch > size || vy - top - row * pitch > size) return null;
        var i = lowerBound(dates, yearStart + column * 7 + row, same);
        if (i < range.lo || i >= range.hi || dates[i] !== yearStart + column * 7 + row) return null;
        return dayTip(i);
      });
      return d;
    }
    function drawCalendar(period) {
      var box = clear("calendar-years");
      var range = period.range;
      if (range.lo === range.hi) return;
      var maxVolume = 0, d;
      for (d = range.lo; d < range.hi; ++d) maxVolume = Math.max(maxVolume, kgValue(data.volume[d]));
      for (d = range.lo; d < range.hi;) d = drawYear(box, range, d, maxVolume);
      var p = legend(box, [["c0", T.rest + " "], ["cp", T.plannedDay + " "]]);
      p.appendChild(document.createTextNode(" " + T.less));
      for (var level = 1; level <= 4; ++level) el("span", {"class": "key c" + level}, p);
      p.appendChild(document.createTextNode(" " + T.more));
    }

    // ---- 4. Sets, frequency and volume per body part ----
    // The weeks that hold days of the range: whole ISO weeks, from the days read in them.
    function weeksOf(range) {
      var firstMonday = mondayOf(dates[range.lo]), lastMonday = mondayOf(dates[range.hi - 1]);
      var count = (lastMonday - firstMonday) / 7 + 1;
      var weeks = [];
      for (var w = 0; w < count; ++w) {
        var week = {monday: firstMonday + w * 7, sets: [], volume: [], read: false};
        for (var p = 0; p < PARTS; ++p) { week.sets.push(0); week.volume.push(0); }
        weeks.push(week);
      }
      var dayLo = lowerBound(dates, firstMonday, same), dayHi = Math.min(lowerBound(dates, lastMonday + 7, same), lastIndex + 1);
      for (var d = dayLo; d < dayHi; ++d) weeks[(mondayOf(dates[d]) - firstMonday) / 7].read = true;
      for (var i = partsFrom(dayLo); i < partCount && partDay(i) < dayHi; ++i) {
        var wk = weeks[(mondayOf(dates[partDay(i)]) - firstMonday) / 7];
        wk.sets[parts[i * 4 + 1]] += parts[i * 4 + 2];
        wk.volume[parts[i * 4 + 1]] = addKg(wk.volume[parts[i * 4 + 1]], parts[i * 4 + 3]);
      }
      return weeks.filter(function (candidate) { return candidate.read; });
    }
    function drawSets(period, now) {
      var box = clear("sets-charts"), tableBox = clear("parts-table"), volumeBox = clear("weekly-volume");
      var range = period.range;
      var used = [];
      for (var p = 0; p < PARTS; ++p) if (now.partLined[p]) used.push(p);
      if (used.length === 0) { empty(tableBox, T.noTraining); return; }
      var weeks = weeksOf(range);
      var first = weeks[0].monday, last = weeks[weeks.length - 1].monday;
      var slots = (last - first) / 7 + 1;
      var plot = 0;
      // The week under the pointer: weeks by their slot from the first Monday.
      var bySlot = [];
      weeks.forEach(function (week) { bySlot[(week.monday - first) / 7] = week; });
      used.forEach(function (part) {
        var figure = el("figure", {"class": "sets", "data-part": part}, box);
        var average = ratioTenths(now.partSets[part] * 7, now.days);
        el("figcaption", null, figure, data.bodyParts[part] + "  " + T.averageSets + " " + tenths(average) + " " + T.setsUnit + "/" + T.weekOf +
           " (" + now.days + T.dayUnit + ")");
        var highest = data.band[1] + 5;
        weeks.forEach(function (week) { highest = Math.max(highest, week.sets[part]); });
        var frame = Frame(300, 130, 30, 292, 8, 108);
        var axis = niceAxis(0, highest);
        var svg = chart(figure, "chart-sets-" + part, frame, "sets");
        timeGeometry(svg, frame, first, last + 6);
        valueAxis(svg, frame, axis, false, true);
        svgEl("rect", {"class": "band", x: frame.left, width: frame.right - frame.left, y: yAt(frame, axis, data.band[1]),
                       height: round1(yAt(frame, axis, data.band[0]) - yAt(frame, axis, data.band[1]))}, svg);
        timeAxis(svg, frame, first, last + 6, 4);
        plot = frame.right - frame.left;
        var width = round1(Math.max(plot / slots * 0.8, 0.6));
        var bars = [];
        weeks.forEach(function (week) {
          if (week.sets[part] <= 0) return;
          var top = yAt(frame, axis, week.sets[part]);
          bars.push([round1(frame.left + (week.monday - first) / 7 * plot / slots), top, width, round1(Math.max(frame.bottom - top, 0.5))]);
        });
        rects(svg, "bars p" + part, bars);
        pointer(svg, frame, function (vx) {
          var week = bySlot[Math.floor((vx - frame.left) / (plot / slots))];
          if (!week) return null;
          return [isoWeekText(week.monday) + " (" + dateText(week.monday) + T.until + ")",
                  data.bodyParts[part] + " " + week.sets[part] + " " + T.setsUnit];
        });
      });
      legend(box, [["band", T.band + " " + data.band[0] + T.until + data.band[1] + " " + T.setsUnit + "/" + T.weekOf]]);

      el("p", {"class": "basis", id: "parts-basis"}, tableBox, basisText(now.days));
      var tbody = table(tableBox, "numbers parts", [[T.bodyPart, "part"], [T.setsPerWeek, "n"], [T.trainedPerWeek, "n"],
                                                    [T.volume + " (kg)", "n"], [T.verdict, "label"]]);
      used.forEach(function (part) {
        var sets = ratioTenths(now.partSets[part] * 7, now.days);
        var verdict = now.days < SHORT_DAYS ? T.shortVerdict :
          (sets < data.band[0] * 10 ? T.belowBand : (sets > data.band[1] * 10 ? T.aboveBand : T.inBand));
        cells(tbody, [[data.bodyParts[part], "part"], [tenths(sets), "n"], [tenths(ratioTenths(now.partDays[part] * 7, now.days)), "n"],
                      [kgNumber(now.partVolume[part]), "n"], [verdict, "label"]]).setAttribute("data-part", part);
      });

      // The weekly volume, stacked by body part.
      var frame = Frame(800, 290, 60, 780, 20, 250);
      var highest = 1;
      weeks.forEach(function (week) { highest = Math.max(highest, kgValue(week.volume.reduce(addKg, 0))); });
      var axis = niceAxis(0, highest);
      var svg = chart(volumeBox, "chart-weekly", frame, "weekly");
      timeGeometry(svg, frame, first, last + 6);
      valueAxis(svg, frame, axis, false, true);
      timeAxis(svg, frame, first, last + 6);
      plot = frame.right - frame.left;
      var width = round1(Math.max(plot / slots * 0.8, 0.6));
      var pieces = [];
      for (var p0 = 0; p0 < PARTS; ++p0) pieces.push([]);
      weeks.forEach(function (week) {
        var below = 0, xx = round1(frame.left + (week.monday - first) / 7 * plot / slots);
        for (var part = 0; part < PARTS; ++part) {
          if (week.volume[part] <= 0) continue;
          var y0 = yAt(frame, axis, kgValue(below));
          below = addKg(below, week.volume[part]);
          var y1 = yAt(frame, axis, kgValue(below));
          pieces[part].push([xx, y1, width, round1(Math.max(y0 - y1, 0.5))]);
        }
      });
      pieces.forEach(function (list, part) { if (list.length > 0) rects(svg, "bars p" + part, list); });
      pointer(svg, frame, function (vx, vy) {
        var week = bySlot[Math.floor((vx - frame.left) / (plot / slots))];
        if (!week) return null;
        var below = 0;
        for (var part = 0; part < PARTS; ++part) {
          if (week.volume[part] <= 0) continue;
          var y0 = yAt(frame, axis, kgValue(below));
          below = addKg(below, week.volume[part]);
          if (vy >= yAt(frame, axis, kgValue(below)) && vy <= y0)
            return [isoWeekText(week.monday) + " (" + dateText(week.monday) + T.until + ")", data.bodyParts[part] + " " + kgText(week.volume[part])];
        }
        return null;
      });
      var keys = [];
      for (var q = 0; q < PARTS; ++q) {
        if (weeks.some(function (week) { return week.volume[q] > 0; })) keys.push(["p" + q, data.bodyParts[q]]);
      }
      legend(volumeBox, keys);
    }

    // ---- 5. Records ----
    function recordsIn(range, exercise) {
      var list = [];
      data.records.forEach(function (record) {
        var e = exercises[record[0]];
        if (exercise && e !== exercise) return;
        var day = e.day[record[1]];
        if (day >= range.lo && day < range.hi) list.push(record);
      });
      return list;
    }
    // The set of session s that holds its rep max of `reps` reps: the heaviest of at least so many.
    function repMaxSet(e, s, reps) {
      var sets = repSets(e, s);
      for (var k = 0; k < sets.length; ++k) if (Math.min(sets[k][0], 12) >= reps) return sets[k];
      return null;
    }
    function recordTable(parent, records, withName) {
      if (records.length === 0) { empty(parent, T.noRecords); return; }
      var headers = [[T.date, "date"]].concat(withName ? [[T.exercise, "name"]] : [])
        .concat([[T.kind, "label"], [T.set, "label"], [T.e1rm, "n"], [T.beat, "label"]]);
      var tbody = table(parent, "records", headers);
      function add(record, k) {
        var e = exercises[record[0]], s = record[1], old = record[2], reps = record[3];
        var kind, set, e1rm, beaten = T.firstRecord;
        if (reps === 0) {
          kind = T.e1rm;
          set = setText(e.weight[s], e.reps[s]);
          e1rm = e1rmText(e.e1rm30[s]);
          if (old >= 0) beaten = [setText(e.weight[old], e.reps[old]), e1rmText(e.e1rm30[old]), "(" + dateText(dates[e.day[old]]) + ")"];
        } else {
          var now = repMaxSet(e, s, reps), before = repMaxSet(e, old, reps);
          kind = reps + T.reps + T.repMaxKind;
          set = setText(now[1], now[0]);
          e1rm = T.none;
          beaten = [before[1] + " " + T.kg, "(" + dateText(dates[e.day[old]]) + ")"];
        }
        var row = cells(tbody, [[dateText(dates[e.day[s]]), "date"]].concat(withName ? [[e.name, "name"]] : [])
          .concat([[kind, "label"], [set, "label"], [e1rm, "n"], [beaten, "label"]]));
        row.setAttribute("data-kind", reps === 0 ? "e1rm" : "rep-max");
        // Beyond the first ones the rows are printed, and shown on the screen when asked.
        if (k >= RECORDS_SHOWN) { row.hidden = true; row.className = "later"; }
        return row;
      }
      // The newest first; a long timeline shows the rest when asked. Those rows are made only
      // then, or before the page is printed: a timeline of years holds thousands.
      var rows = records.slice(0, RECORDS_SHOWN).map(add);
      delete laterRows[parent.id];
      if (records.length <= RECORDS_SHOWN) return;
      function makeRest() {
        if (laterRows[parent.id] !== makeRest) return;
        delete laterRows[parent.id];
        for (var k = RECORDS_SHOWN; k < records.length; ++k) rows.push(add(records[k], k));
      }
      laterRows[parent.id] = makeRest;
      var more = el("button", {type: "button", "class": "more"}, parent, T.allRecords + " (" + grouped(records.length) + T.items + ")");
      more.addEventListener("click", function () {
        makeRest();
        rows.forEach(function (row) { row.hidden = false; });
        parent.removeChild(more);
      });
    }
    // The rows of record tables not made yet, by the id of the table's box.
    var laterRows = {};
    window.addEventListener("beforeprint", function () {
      Object.keys(laterRows).forEach(function (id) { laterRows[id](); });
    });
    // The rep maxes of 1 to 12 reps and the best set of more; each with its date, on the paper too.
    function repMaxCells(row, f) {
      function dated(text, session) {
        var date = dateText(dates[f.exercise.day[session]]);
        el("td", {"class": "n", title: date, "data-date": date}, row, text);
      }
      f.maxes.forEach(function (max) {
        if (max === null) el("td", {"class": "n"}, row, T.none);
        else dated(String(max.weight), max.session);
      });
      if (f.more === null) el("td", {"class": "n"}, row, T.none);
      else dated(f.more.weight + " " + T.times + " " + f.more.reps, f.more.session);
    }
    // The (at most eight) exercises of the period with the most sessions that have a weight.
    function weightedRows(exerciseRows) { return exerciseRows.filter(function (f) { return f.heaviest !== null; }).slice(0, 8); }
    function drawRecords(period, exerciseRows) {
      var box = clear("rep-maxes");
      // Any other exercise is shown by the chooser.
      var rows = weightedRows(exerciseRows);
      if (rows.length === 0) empty(box, T.noRepMaxes);
      else {
        var headers = [[T.exercise, "name"]];
        for (var reps = 1; reps <= 12; ++reps) headers.push([reps + T.reps, "n"]);
        headers.push([T.moreReps, "n"]);
        var tbody = table(box, "numbers rep-maxes", headers);
        rows.forEach(function (f) {
          var row = el("tr", null, tbody);
          el("td", {"class": "name"}, row, f.exercise.name);
          repMaxCells(row, f);
        });
      }
      recordTable(clear("record-timeline"), recordsIn(period.range), true);
    }

    // ---- 6. Exercises ----
    function drawExerciseTable(exerciseRows) {
      var box = clear("exercise-table");
      var rows = exerciseRows.filter(function (f) { return f.count > 0; });
      if (rows.length === 0) { empty(box, T.noTraining); return; }
      var tbody = table(box, "exercises", [[T.exercise, "name"], [T.bodyPart, "part"], [T.sessions, "n"], [T.first, "date"],
                                           [T.last, "date"], [T.bestSet, "label"], [T.bestE1rm, "label"], [T.largestVolume, "label"]]);
      rows.forEach(function (f) {
        var e = f.exercise, best = T.none, e1rm = T.none;
        if (f.best >= 0) {
          var on = "(" + dateText(dates[e.day[f.best]]) + ")";
          best = [setText(e.weight[f.best], e.reps[f.best]), on];
          e1rm = [e1rmText(e.e1rm30[f.best]), on];
        } else if (f.heaviest !== null) {
          // No set with an e1RM (more than 12 reps each): the heaviest set.
          best = [setText(f.heaviest.weight, f.heaviest.reps), "(" + dateText(dates[e.day[f.heaviest.session]]) + ")"];
        }
        cells(tbody, [[e.name, "name"], [data.bodyParts[e.part], "part"], [grouped(f.count), "n"],
                      [dateText(dates[e.day[f.lo]]), "date"], [dateText(dates[e.day[f.hi - 1]]), "date"],
                      [best, "label"], [e1rm, "label"],
                      [[kgText(e.volume[f.largest]), "(" + dateText(dates[e.day[f.largest]]) + ")"], "label"]]);
      });
    }
    // Points [x, y] of sessions by their day numbers: a point more than four weeks after the one
    // before it starts the line anew.
    function gapped(points, days) {
      return points.map(function (p, k) { return k > 0 && days[k] - days[k - 1] > GAP_DAYS ? [p[0], p[1], true] : p; });
    }
    // An e1RM chart of one exercise over the sessions of a range: each session's e1RM as a point
    // and a line of the best e1RM of each week; with each session's heaviest weight too. Gives
    // what it drew ({e1rm, weights}), or null for nothing.
    function e1rmChart(parent, id, f, frame, withWeights) {
      var e = f.exercise, sessions = [], weighted = [], s;
      for (s = f.lo; s < f.hi; ++s) {
        if (e.e1rm30[s] >= 0) sessions.push(s);
        if (withWeights && topSet(e, s) !== null) weighted.push(s);
      }
      var all = withWeights ? weighted : sessions;  // a session with an e1RM has a weight
      if (all.length === 0) return null;
      var first = dates[e.day[all[0]]], last = dates[e.day[all[all.length - 1]]];
      var low = Infinity, high = -Infinity;
      function e1rmOf(k) { return e1rmTenths(e.e1rm30[k]) / 10; }
      sessions.forEach(function (k) { low = Math.min(low, e1rmOf(k)); high = Math.max(high, e1rmOf(k)); });
      weighted.forEach(function (k) { low = Math.min(low, topSet(e, k)[1]); high = Math.max(high, topSet(e, k)[1]); });
      var axis = niceAxis(Math.floor(low), Math.ceil(high), 10);
      var svg = chart(parent, id, frame, "e1rm");
      timeGeometry(svg, frame, first, last);
      valueAxis(svg, frame, axis, false, true);
      timeAxis(svg, frame, first, last, withWeights ? 12 : 6);
      function point(k, value) { return [xAt(frame, first, last, dates[e.day[k]]), yAt(frame, axis, value)]; }
      function daysOf(list) { return list.map(function (k) { return dates[e.day[k]]; }); }
      if (weighted.length > 0) {
        line(svg, "best-weight", gapped(weighted.map(function (k) { return point(k, topSet(e, k)[1]); }), daysOf(weighted)), "best-weight");
      }
      if (sessions.length > 0) {
        // The best e1RM of each ISO week, at its session.
        var weekly = [];
        sessions.forEach(function (k) {
          var monday = mondayOf(dates[e.day[k]]), held = weekly[weekly.length - 1];
          if (held !== undefined && mondayOf(dates[e.day[held]]) === monday) {
            if (e.e1rm30[k] > e.e1rm30[held]) weekly[weekly.length - 1] = k;
          } else weekly.push(k);
        });
        line(svg, "e1rm", gapped(weekly.map(function (k) { return point(k, e1rmOf(k)); }), daysOf(weekly)), "e1rm-week");
        var points = sessions.map(function (k) { return point(k, e1rmOf(k)); });
        dots(svg, "pt", points, "sessions");
        dots(svg, "pr", points.filter(function (p, k) { return e.record[sessions[k]] === 1; }), "records");
      }
      pointer(svg, frame, function (vx) {
        var k = nearest(all, vx, function (i) { return xAt(frame, first, last, dates[e.day[i]]); });
        return k === null ? null : sessionTip(e, k);
      });
      return {e1rm: sessions.length > 0, weights: weighted.length > 0, records: sessions.some(function (k) { return e.record[k] === 1; })};
    }
    // The (at most eight) exercises of the period with the most sessions that have an e1RM.
    function chartedRows(exerciseRows) { return exerciseRows.filter(function (f) { return f.best >= 0; }).slice(0, 8); }
    function drawE1rmCharts(exerciseRows) {
      var box = clear("e1rm-charts");
      var charted = chartedRows(exerciseRows);
      if (charted.length === 0) { empty(box, T.noTraining); return; }
      legend(box, [["pt", T.sessionPoint], ["e1rm-week", T.weekBest], ["pr", T.record]]).className = "legend wide";
      charted.forEach(function (f) {
        var figure = el("figure", {"class": "e1rm"}, box);
        var caption = el("figcaption", null, figure, f.exercise.name + " ");
        el("small", null, caption, "(" + data.bodyParts[f.exercise.part] + ")");
        e1rmChart(figure, "chart-e1rm-" + f.exercise.index, f, Frame(420, 220, 50, 400, 15, 185), false);
      });
    }

    // The chooser: a text field that filters the list of exercises; arrows move in the list,
    // Enter takes the one marked, Escape closes the list.
    var chooser = {input: null, list: null, options: [], active: -1};
    function normalized(text) { return text.normalize("NFKC").toLowerCase(); }
    function buildChooser() {
      var box = clear("chooser");
      var label = el("label", {"for": "exercise-input", "class": "chooser-label"}, box, T.chooser);
      label.id = "exercise-label";
      var wrap = el("div", {"class": "combo"}, box);
      chooser.input = el("input", {id: "exercise-input", type: "text", role: "combobox", autocomplete: "off",
                                   "aria-autocomplete": "list", "aria-expanded": "false", "aria-controls": "exercise-options",
                                   placeholder: T.chooserPlaceholder}, wrap);
      chooser.list = el("ul", {id: "exercise-options", role: "listbox", "aria-labelledby": "exercise-label"}, wrap);
      chooser.list.hidden = true;
      chooser.input.addEventListener("input", function () { fillChooser(chooser.input.value); });
      chooser.input.addEventListener("focus", function () { fillChooser(chooser.input.value); });
      chooser.input.addEventListener("keydown", function (event) {
        if (event.key === "ArrowDown" || event.key === "ArrowUp") {
          if (chooser.list.hidden) fillChooser(chooser.input.value);
          if (chooser.options.length === 0) return;
          var step = event.key === "ArrowDown" ? 1 : -1;
          markOption((chooser.active + step + chooser.options.length) % chooser.options.length);
          event.preventDefault();
        } else if (event.key === "Enter") {
          var pick = chooser.active >= 0 ? chooser.options[chooser.active] : (chooser.options.length === 1 ? chooser.options[0] : null);
          if (pick) choose(pick.exercise);
          event.preventDefault();
        } else if (event.key === "Escape") {
          closeChooser();
        }
      });
      chooser.input.addEventListener("blur", function () { setTimeout(closeChooser, 150); });
    }
    function fillChooser(text) {
      var wanted = normalized(text.trim());
      while (chooser.list.firstChild) chooser.list.removeChild(chooser.list.firstChild);
      chooser.options = [];
      chooser.active = -1;
      state.rows.forEach(function (f) {
        if (wanted && normalized(f.exercise.name).indexOf(wanted) < 0) return;
        var li = el("li", {role: "option", id: "exercise-option-" + f.exercise.index, "aria-selected": "false"}, chooser.list,
                    f.exercise.name + " (" + f.count + ")");
        li.addEventListener("mousedown", function (event) { event.preventDefault(); choose(f.exercise); });
        chooser.options.push({exercise: f.exercise, node: li});
      });
      chooser.list.hidden = chooser.options.length === 0;
      chooser.input.setAttribute("aria-expanded", chooser.list.hidden ? "false" : "true");
      // The name typed in full, else the first that holds it.
      var exact = chooser.options.findIndex(function (option) { return normalized(option.exercise.name) === wanted; });
      if (chooser.options.length > 0 && wanted) markOption(Math.max(exact, 0));
    }
    function markOption(index) {
      if (chooser.active >= 0) chooser.options[chooser.active].node.setAttribute("aria-selected", "false");
      chooser.active = index;
      var node = chooser.options[index].node;
      node.setAttribute("aria-selected", "true");
      chooser.input.setAttribute("aria-activedescendant", node.id);
      if (node.scrollIntoView) node.scrollIntoView({block: "nearest"});
    }
    function closeChooser() {
      chooser.list.hidden = true;
      chooser.input.setAttribute("aria-expanded", "false");
      chooser.input.removeAttribute("aria-activedescendant");
    }
    function choose(exercise) {
      state.exercise = exercise;
      chooser.input.value = exercise.name;
      closeChooser();
      writeFragment();
      drawExerciseView(state.period);
    }
    function drawExerciseView(period) {
      var box = clear("exercise-view");
      var e = state.exercise;
      if (!e) return;
      if (chooser.input && document.activeElement !== chooser.input) chooser.input.value = e.name;
      var f = exerciseFigures(e, period.range);
      var heading = el("h4", {id: "exercise-name"}, box, e.name + " ");
      el("small", null, heading, "(" + data.bodyParts[e.part] + ")  " + T.sessionsInPeriod + " " + f.count);
      if (e.bodyWeight) el("p", {"class": "note", id: "exercise-body-weight"}, box, T.bodyWeightLoad);
      if (f.count === 0) { empty(box, T.noSession); return; }
      var figure = el("figure", {"class": "exercise-chart"}, box);
      var drawn = e1rmChart(figure, "chart-exercise", f, Frame(800, 260, 60, 780, 15, 225), true);
      // The legend names what the chart drew.
      if (drawn) {
        legend(figure, (drawn.e1rm ? [["pt", T.sessionPoint], ["e1rm-week", T.weekBest]] : [])
          .concat(drawn.records ? [["pr", T.record]] : []).concat([["best-weight", T.bestWeight]]));
      }
      // The session volume as bars.
      figure = el("figure", {"class": "exercise-chart"}, box);
      var first = dates[e.day[f.lo]], last = dates[e.day[f.hi - 1]];
      var frame = Frame(800, 170, 60, 780, 10, 140), highest = 1, s;
      for (s = f.lo; s < f.hi; ++s) highest = Math.max(highest, kgValue(e.volume[s]));
      var axis = niceAxis(0, highest);
      var svg = chart(figure, "chart-exercise-volume", frame, "volume");
      valueAxis(svg, frame, axis, false, true);
      timeAxis(svg, frame, first, last);
      timeGeometry(svg, frame, first, last);
      var width = Math.max(Math.min((frame.right - frame.left) / Math.max(f.count, 1) * 0.7, 8), 1);
      var bars = [], shown = [];
      for (s = f.lo; s < f.hi; ++s) {
        var top = yAt(frame, axis, kgValue(e.volume[s]));
        bars.push([round1(xAt(frame, first, last, dates[e.day[s]]) - width / 2), top, round1(width),
                   round1(Math.max(frame.bottom - top, 0.5))]);
        shown.push(s);
      }
      rects(svg, "bars vol", bars);
      pointer(svg, frame, function (vx) {
        var k = nearest(shown, vx, function (i) { return xAt(frame, first, last, dates[e.day[i]]); });
        return k === null ? null : sessionTip(e, k);
      });
      legend(figure, [["vol", T.sessionVolume + " (kg)"]]);
      // Rep maxes with their dates, and the records.
      var maxes = f.maxes.filter(function (max) { return max !== null; });
      if (maxes.length === 0) empty(box, T.noRepMaxes);
      else {
        var tbody = table(box, "numbers exercise-maxes", [[T.repsColumn, "label"], [T.repMax + " (kg)", "n"], [T.date, "date"]]);
        f.maxes.forEach(function (max, k) {
          if (max === null) return;
          cells(tbody, [[(k + 1) + T.reps, "label"], [String(max.weight), "n"], [dateText(dates[e.day[max.session]]), "date"]]);
        });
      }
      recordTable(el("div", {id: "exercise-records"}, box), recordsIn(period.range, e), false);
    }

    // ---- The period controls and the fragment ----
    var state = {key: null, period: null, exercise: null, rows: [], lifts: null, shownLifts: []};
    function buildControls() {
      var nav = document.getElementById("periods");
      ["4w", "3m", "12m", "all"].forEach(function (key) {
        var button = el("button", {type: "button", "data-period": key, "aria-pressed": "false"}, nav, T.periods[key]);
        button.addEventListener("click", function () { choosePeriod(key); });
      });
      var label = el("label", {"class": "year-choice"}, nav, T.chooseYear + " ");
      var select = el("select", {id: "period-year"}, label);
      el("option", {value: ""}, select, T.none);
      years.slice().reverse().forEach(function (year) { el("option", {value: String(year)}, select, year + T.yearOption); });
      select.addEventListener("change", function () { if (select.value) choosePeriod(select.value); });
    }
    function markControls() {
      document.querySelectorAll("#periods button").forEach(function (button) {
        button.setAttribute("aria-pressed", button.getAttribute("data-period") === state.key ? "true" : "false");
      });
      var select = document.getElementById("period-year");
      select.value = /^[0-9]+$/.test(state.key) ? state.key : "";
    }
    function readFragment() {
      var params = new URLSearchParams(location.hash.replace(/^#/, ""));
      var key = params.get("period");
      var name = params.get("exercise");
      var exercise = null;
      exercises.forEach(function (e) { if (e.name === name) exercise = e; });
      var lifts = [];
      params.getAll("lift").forEach(function (liftName) {
        exercises.forEach(function (e) { if (e.name === liftName && lifts.indexOf(e) < 0) lifts.push(e); });
      });
      return {key: key && validPeriod(key) ? key : null, exercise: exercise, lifts: lifts.length > 0 ? lifts : null};
    }
    function writeFragment() {
      var params = new URLSearchParams();
      params.set("period", state.key);
      if (state.exercise) params.set("exercise", state.exercise.name);
      if (state.lifts) state.lifts.forEach(function (e) { params.append("lift", e.name); });
      history.replaceState(null, "", "#" + params.toString());
    }
    function choosePeriod(key) {
      state.key = key;
      writeFragment();
      render();
    }
    function render() {
      var period = periodOf(state.key);
      state.period = period;
      var now = figures(period.range);
      var before = period.previous ? figures(period.previous) : null;
      var label = dateLabel(period.from) + T.until + dateLabel(period.to);
      document.getElementById("period-label").textContent = T.period + ": " + label;
      document.title = T.title + " " + label;
      markControls();
      state.rows = exerciseTable(period.range);
      drawSummary(period, now, before, state.rows);
      var shownLifts = mainLifts() || state.rows.filter(function (f) { return f.best >= 0; }).slice(0, 4)
        .map(function (f) { return f.exercise; });
      state.shownLifts = shownLifts;
      markLifts(shownLifts);
      drawBody(period);
      drawCalendar(period);
      drawSets(period, now);
      drawRecords(period, state.rows);
      drawExerciseTable(state.rows);
      if (!state.exercise && state.rows.length > 0) state.exercise = state.rows[0].exercise;
      drawExerciseView(period);
      drawE1rmCharts(state.rows);
    }
    function applyFragment() {
      var wanted = readFragment();
      state.key = wanted.key || (validPeriod(data.defaultPeriod) ? data.defaultPeriod : "all");
      if (wanted.exercise) state.exercise = wanted.exercise;
      state.lifts = wanted.lifts;
      render();
    }

    if (dayCount === 0) return;
    buildControls();
    buildChooser();
    buildLiftChooser();
    applyFragment();
    window.addEventListener("hashchange", applyFragment);
  }

  readData().then(function (data) {
    drawReport(data);
    document.documentElement.dataset.drawn = "1";
  }, function (error) {
    var note = document.createElement("p");
    note.className = "empty";
    note.id = "data-unreadable";
    note.textContent = T.unreadable;
    var header = document.querySelector("header");
    header.parentNode.insertBefore(note, header.nextSibling);
    document.documentElement.dataset.drawn = "failed";
    if (window.console) window.console.error("sthenolog-data:", error);
  });
})();
