(function () {
  "use strict";
  var data = JSON.parse(document.getElementById("sthenolog-data").textContent);
  var label = JSON.parse(document.getElementById("sthenolog-labels").textContent);
  var tip = document.getElementById("tip");
  var days = {};
  var bodyDays = [];
  data.months.forEach(function (month) {
    month.days.forEach(function (day) {
      days[day.date] = day;
      if (day.weight !== null || day.bodyFat !== null) bodyDays.push(day);
    });
  });
  function dayNumber(text) {
    var p = text.split("-");
    return Date.UTC(+p[0], +p[1] - 1, +p[2]) / 86400000;
  }
  function grouped(n) { return String(n).replace(/\B(?=(\d{3})+(?!\d))/g, ","); }
  function tenth(x) { return (Math.round(x * 10) / 10).toFixed(1); }
  function show(event, lines) {
    tip.textContent = lines.join("\n");
    tip.hidden = false;
    var x = event.clientX + 14, y = event.clientY + 14;
    var w = tip.offsetWidth, h = tip.offsetHeight;
    if (x + w > window.innerWidth) x = event.clientX - w - 10;
    if (y + h > window.innerHeight) y = event.clientY - h - 10;
    tip.style.left = x + "px";
    tip.style.top = y + "px";
  }
  function hide() { tip.hidden = true; }
  document.querySelectorAll("svg[data-chart=calendar] rect").forEach(function (cell) {
    cell.addEventListener("mousemove", function (event) {
      var day = days[cell.getAttribute("data-d")];
      if (!day) return;
      var lines = [day.date + " (" + day.weekday + ")"];
      if (day.exercises.length > 0)
        lines.push(label.volume + " " + grouped(day.volumeKg) + " kg",
                   label.exercises + " " + day.exercises.length + label.lines);
      else lines.push(label.rest);
      show(event, lines);
    });
    cell.addEventListener("mouseleave", hide);
  });
  document.querySelectorAll("svg[data-chart=weekly] rect").forEach(function (bar) {
    bar.addEventListener("mousemove", function (event) {
      var week = data.weeks[+bar.getAttribute("data-w")];
      var part = +bar.getAttribute("data-p");
      show(event, [week.week + " (" + week.monday + label.until + ")",
                   data.bodyParts[part] + " " + grouped(week.volumeKg[part]) + " kg"]);
    });
    bar.addEventListener("mouseleave", hide);
  });
  document.querySelectorAll("svg[data-chart=e1rm] circle").forEach(function (point) {
    point.addEventListener("mousemove", function (event) {
      var exercise = data.exercises[+point.getAttribute("data-e")];
      // date, volumeKg, bestWeightKg, bestReps, bestE1rmKg, record (data.historyColumns)
      var session = exercise.history[+point.getAttribute("data-s")];
      var lines = [exercise.name + "  " + session[0],
                   session[2] + " kg " + label.times + " " + session[3] + label.reps + "  " + label.e1rm + " " +
                     tenth(session[4]) + " kg",
                   label.volume + " " + grouped(session[1]) + " kg"];
      if (session[5]) lines.push(label.record);
      show(event, lines);
    });
    point.addEventListener("mouseleave", hide);
  });
  var body = document.getElementById("chart-body");
  if (body && bodyDays.length > 0) {
    var first = dayNumber(body.getAttribute("data-first"));
    var last = dayNumber(body.getAttribute("data-last"));
    var left = +body.getAttribute("data-left"), right = +body.getAttribute("data-right");
    var box = body.viewBox.baseVal;
    var guide = body.querySelector(".guide");
    var numbers = bodyDays.map(function (day) { return dayNumber(day.date); });
    body.addEventListener("mousemove", function (event) {
      var rect = body.getBoundingClientRect();
      var x = (event.clientX - rect.left) / rect.width * box.width;
      var date = last === first ? first : first + (x - left) / (right - left) * (last - first);
      var low = 0, high = numbers.length - 1;
      while (low < high) {
        var mid = (low + high) >> 1;
        if (numbers[mid] < date) low = mid + 1; else high = mid;
      }
      if (low > 0 && Math.abs(numbers[low - 1] - date) < Math.abs(numbers[low] - date)) low -= 1;
      var day = bodyDays[low];
      var gx = last === first ? (left + right) / 2 : left + (numbers[low] - first) / (last - first) * (right - left);
      guide.setAttribute("x1", gx);
      guide.setAttribute("x2", gx);
      guide.setAttribute("visibility", "visible");
      var lines = [day.date + " (" + day.weekday + ")"];
      if (day.weight !== null) lines.push(label.weight + " " + day.weight + " kg");
      if (day.leanBodyMass !== null) lines.push(label.lean + " " + day.leanBodyMass + " kg");
      if (day.bodyFat !== null) lines.push(label.fat + " " + day.bodyFat + " %");
      show(event, lines);
    });
    body.addEventListener("mouseleave", function () { guide.setAttribute("visibility", "hidden"); hide(); });
  }
})();
