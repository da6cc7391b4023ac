type
  /// The number and date formats a report writer uses, beside its page size.
  TReportFormat = record
    Formats: TFormatSettings;
    PageWidth: Integer;
  end;
